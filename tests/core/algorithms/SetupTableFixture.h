#pragma once

#include "algorithms/AlgorithmTable.h"
#include "params/ParameterIds.h"
#include "platform/TestUserFolders.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <string>

// A table whose setup folder is a fresh temporary folder, filled the way the engine front fills it.
// The folder is made under a name no other test process can take at the same time: the test cases
// run as processes side by side, and a shared name lets one case remove the folder another writes in.
class SetupTableFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestPlatform::createUniqueTemporaryFolder("vetra-setup");
        table = std::make_unique<AlgorithmTable>();
        table->setupFolder = folder.getFullPathName();
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File setupFile() const { return folder.getChildFile(ParameterIds::setupFileName); }

    void writeSetup(const std::string& text) const
    {
        ASSERT_TRUE(setupFile().replaceWithData(text.data(), text.size()));
    }

    // Defaults first, then the file: the order in which the engine front reloads the table.
    void reload() const
    {
        for (AlgoData& record : table->records)
            record.setDefaults();
        table->loadSetupFile();
    }

    void load(const std::string& text) const
    {
        writeSetup(text);
        reload();
    }

    juce::File folder;
    std::unique_ptr<AlgorithmTable> table;
};
