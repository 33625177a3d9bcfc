// Packs the factory content into the zip archive that the program carries.
//
//   vetra_zip_packer <output.zip> <source folder> <entry>...
//
// Entries are written in the order given. An entry ending in "/" is a folder entry (stored, size 0);
// any other entry is the file of that relative path below the source folder, deflated. The output
// depends on nothing but the entry list and the files' contents: a fixed time stamp, no owner, no
// permissions, no extra fields and no comment, so the same sources always give the same bytes.
// Text files are shipped with CR LF line ends whatever line ends the checkout gave them.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// 2024-01-01 00:00:00 in the archive's DOS form; extracted files carry it as their modification time.
constexpr uint16_t dosTime = 0;
constexpr uint16_t dosDate = ((2024 - 1980) << 9) | (1 << 5) | 1;

constexpr uint16_t methodStored = 0;
constexpr uint16_t methodDeflated = 8;
constexpr uint16_t utf8NamesFlag = 0x0800;
constexpr uint32_t dosDirectoryAttribute = 0x10;

struct Entry
{
    std::string name;
    uint16_t method = methodStored;
    uint16_t versionNeeded = 10;
    uint16_t flags = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};

using Bytes = std::vector<unsigned char>;

void put16 (Bytes& out, uint32_t v)
{
    out.push_back (static_cast<unsigned char> (v & 0xff));
    out.push_back (static_cast<unsigned char> ((v >> 8) & 0xff));
}

void put32 (Bytes& out, uint32_t v)
{
    put16 (out, v & 0xffff);
    put16 (out, v >> 16);
}

void putBytes (Bytes& out, const std::string& s)
{
    out.insert (out.end(), s.begin(), s.end());
}

bool readFile (const std::string& path, Bytes& contents)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return false;
    contents.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
    return ! in.bad();
}

Bytes withCrLfLineEnds (const Bytes& text)
{
    Bytes out;
    out.reserve (text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out.push_back ('\r');
        out.push_back (text[i]);
    }
    return out;
}

bool deflateRaw (const Bytes& in, Bytes& out)
{
    z_stream stream {};
    // Raw deflate (negative window bits): the zip entry carries its own header and checksum.
    if (deflateInit2 (&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;

    out.resize (deflateBound (&stream, static_cast<uLong> (in.size())));
    stream.next_in = const_cast<Bytef*> (in.data());
    stream.avail_in = static_cast<uInt> (in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt> (out.size());

    const bool finished = deflate (&stream, Z_FINISH) == Z_STREAM_END;
    out.resize (stream.total_out);
    deflateEnd (&stream);
    return finished;
}

bool isSafeEntryName (const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find ('\\') != std::string::npos
        || name.find (':') != std::string::npos)
        return false;

    size_t start = 0;
    while (start < name.size())
    {
        const auto end = name.find ('/', start);
        const auto part = name.substr (start, end == std::string::npos ? std::string::npos : end - start);
        if (part == ".." || part == "." || (part.empty() && end != std::string::npos))
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool hasNonAsciiByte (const std::string& s)
{
    for (const auto c : s)
        if (static_cast<unsigned char> (c) >= 0x80)
            return true;
    return false;
}

// The fields that the local header and the central directory record share, in their order.
void putSharedFields (Bytes& out, const Entry& e)
{
    put16 (out, e.versionNeeded);
    put16 (out, e.flags);
    put16 (out, e.method);
    put16 (out, dosTime);
    put16 (out, dosDate);
    put32 (out, e.crc);
    put32 (out, e.compressedSize);
    put32 (out, e.uncompressedSize);
    put16 (out, static_cast<uint32_t> (e.name.size()));
    put16 (out, 0); // extra field length
}

void putLocalHeader (Bytes& out, const Entry& e)
{
    put32 (out, 0x04034b50);
    putSharedFields (out, e);
    putBytes (out, e.name);
}

void putCentralHeader (Bytes& out, const Entry& e)
{
    put32 (out, 0x02014b50);
    put16 (out, e.versionNeeded); // made by: MS-DOS attributes, same version
    putSharedFields (out, e);
    put16 (out, 0); // comment length
    put16 (out, 0); // disk number
    put16 (out, 0); // internal attributes
    put32 (out, e.externalAttributes);
    put32 (out, e.localHeaderOffset);
    putBytes (out, e.name);
}

bool fail (const std::string& message)
{
    std::cerr << "vetra_zip_packer: " << message << '\n';
    return false;
}

bool pack (const std::string& sourceFolder, const std::vector<std::string>& names, Bytes& archive)
{
    if (names.size() > 0xffff)
        return fail ("too many entries");

    std::vector<Entry> entries;
    for (const auto& name : names)
    {
        if (! isSafeEntryName (name))
            return fail ("entry name not allowed: " + name);

        Entry e;
        e.name = name;
        e.flags = hasNonAsciiByte (name) ? utf8NamesFlag : 0;
        e.localHeaderOffset = static_cast<uint32_t> (archive.size());
        Bytes data;

        if (name.back() == '/')
        {
            e.externalAttributes = dosDirectoryAttribute;
        }
        else
        {
            Bytes raw;
            if (! readFile (sourceFolder + "/" + name, raw))
                return fail ("cannot read " + sourceFolder + "/" + name);

            const auto text = withCrLfLineEnds (raw);
            if (! deflateRaw (text, data))
                return fail ("cannot deflate " + name);

            e.method = methodDeflated;
            e.versionNeeded = 20;
            e.crc = static_cast<uint32_t> (crc32 (0L, text.data(), static_cast<uInt> (text.size())));
            e.uncompressedSize = static_cast<uint32_t> (text.size());
            e.compressedSize = static_cast<uint32_t> (data.size());
        }

        putLocalHeader (archive, e);
        archive.insert (archive.end(), data.begin(), data.end());
        entries.push_back (e);
    }

    const auto centralStart = static_cast<uint32_t> (archive.size());
    for (const auto& e : entries)
        putCentralHeader (archive, e);
    const auto centralSize = static_cast<uint32_t> (archive.size()) - centralStart;

    put32 (archive, 0x06054b50);
    put16 (archive, 0); // this disk
    put16 (archive, 0); // disk of the central directory
    put16 (archive, static_cast<uint32_t> (entries.size()));
    put16 (archive, static_cast<uint32_t> (entries.size()));
    put32 (archive, centralSize);
    put32 (archive, centralStart);
    put16 (archive, 0); // no archive comment
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 4)
    {
        std::cerr << "usage: vetra_zip_packer <output.zip> <source folder> <entry>...\n";
        return 2;
    }

    const std::string output = argv[1];
    const std::string sourceFolder = argv[2];
    const std::vector<std::string> names (argv + 3, argv + argc);

    Bytes archive;
    if (! pack (sourceFolder, names, archive))
        return 1;

    std::ofstream out (output, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (archive.data()), static_cast<std::streamsize> (archive.size()));
    out.close();
    if (! out)
    {
        std::remove (output.c_str());
        std::cerr << "vetra_zip_packer: cannot write " << output << '\n';
        return 1;
    }
    return 0;
}
