#pragma once

#include "algorithms/AlgorithmTable.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <string>

// A table whose setup folder is a fresh temporary folder, filled the way the engine front fills it.
class SetupTableFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("vetra-setup", "");
        ASSERT_TRUE(folder.createDirectory().wasOk());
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
