#include "algorithms/AlgorithmTable.h"

#include "library/BoundedFileRead.h"
#include "params/ParameterIds.h"

void AlgorithmTable::loadSetupFile()
{
    const juce::String path = setupFolder + ParameterIds::pathSeparator + ParameterIds::setupFileName;
    if (juce::File::isAbsolutePath(path))
    {
        // A pipe, a device or an oversized file in its place reads as no file: the defaults stay.
        juce::MemoryBlock text;
        if (BoundedFileRead::readDataFile(juce::File(path), text))
        {
            SetupTextReader reader(*this);
            reader.read(static_cast<const char*>(text.getData()), text.getSize());
            reader.finish();
        }
    }

    publishRecords();
}
