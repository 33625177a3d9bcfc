#include "platform/TestUserFolders.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace
{
// Windows resolves the roaming application-data folder from this per-user shell setting, not from
// the environment, so the setting itself is pointed elsewhere for the tests.
const wchar_t* const userShellFoldersKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t* const roamingAppDataValue = L"AppData";

// Changing that setting on a real Windows account would redirect the user's own programs until it
// is restored, which a crashed test never does; inside a throw-away Wine prefix it harms nothing.
void requireWine()
{
    const auto ntdll = GetModuleHandleW (L"ntdll.dll");
    if (ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr)
        return;
    std::fputs ("These tests redirect the user's application-data folder and run only under Wine.\n", stderr);
    std::exit (2);
}

HKEY openUserShellFolders()
{
    HKEY key = nullptr;
    if (RegCreateKeyExW (HKEY_CURRENT_USER, userShellFoldersKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                         nullptr, &key, nullptr) != ERROR_SUCCESS)
        std::abort();
    return key;
}
} // namespace

juce::File TestPlatform::createUniqueTemporaryFolder (const juce::String& namePrefix)
{
    const auto temporary = juce::File::getSpecialLocation (juce::File::tempDirectory);
    auto& random = juce::Random::getSystemRandom();
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        // Creating the folder is the test of uniqueness: it fails when another process took the name.
        const auto folder = temporary.getChildFile (namePrefix + "-" + juce::String::toHexString (random.nextInt64()));
        if (CreateDirectoryW (folder.getFullPathName().toWideCharPointer(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    std::abort();
}

struct TestPlatform::ScopedUserFolders::Previous
{
    bool existed = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

TestPlatform::ScopedUserFolders::ScopedUserFolders (const juce::File& root)
    : previous (std::make_unique<Previous>())
{
    requireWine();
    const auto key = openUserShellFolders();

    DWORD size = 0;
    if (RegQueryValueExW (key, roamingAppDataValue, nullptr, &previous->type, nullptr, &size) == ERROR_SUCCESS)
    {
        previous->data.resize (size);
        previous->existed = RegQueryValueExW (key, roamingAppDataValue, nullptr, &previous->type,
                                              previous->data.data(), &size) == ERROR_SUCCESS;
        previous->data.resize (size);
    }

    // The shell answers only with a folder that exists.
    const auto folder = root.getChildFile ("AppData").getChildFile ("Roaming");
    folder.createDirectory();
    const auto path = folder.getFullPathName();
    const wchar_t* const widePath = path.toWideCharPointer();
    const auto bytes = (DWORD) ((std::wcslen (widePath) + 1) * sizeof (wchar_t));
    if (RegSetValueExW (key, roamingAppDataValue, 0, REG_SZ, reinterpret_cast<const BYTE*> (widePath), bytes)
        != ERROR_SUCCESS)
        std::abort();
    RegCloseKey (key);
}

TestPlatform::ScopedUserFolders::~ScopedUserFolders()
{
    const auto key = openUserShellFolders();
    if (previous->existed)
        RegSetValueExW (key, roamingAppDataValue, 0, previous->type, previous->data.data(), (DWORD) previous->data.size());
    else
        RegDeleteValueW (key, roamingAppDataValue);
    RegCloseKey (key);
}

// Neither pipes nor device links can stand in the file system here.
bool TestPlatform::makeNotAFile (NotAFile, const juce::File&)
{
    return false;
}

bool TestPlatform::setFolderWritable (const juce::File& folder, bool writable)
{
    // The read-only mark of a folder does not stop new files here; a test probes whether it held.
    return folder.setReadOnly (! writable);
}
