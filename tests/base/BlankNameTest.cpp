#include "base/BlankName.h"
#include "base/WriteFailure.h"

#include <gtest/gtest.h>

TEST(BlankName, OnlyWhiteSpaceLeftOfTheExtensionNamesNothing)
{
    const struct
    {
        const char* typed;
        const char* extension;
        bool blank;
    } cases[] = {
        {"", "", true},
        {"   ", "", true},
        {"\t \n", "", true},
        {"   .lmv", ".lmv", true},
        {"  .LMV", ".lmv", true},
        {".avi", ".avi", true},
        {"a", "", false},
        {" a ", "", false},
        {"   .lmv", "", false},
        {"   .png", ".lmv", false},
        {"walk.lmv", ".lmv", false},
        {"_", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBlankName(c.typed, c.extension), c.blank) << '"' << c.typed << '"';
}

TEST(BlankName, OnlyTheLastPartOfAPathCounts)
{
    EXPECT_TRUE(isBlankFileName("/home/ana/Documents/   ", ".lmv"));
    EXPECT_TRUE(isBlankFileName("/home/ana/Documents/   .lmv", ".lmv"));
    EXPECT_TRUE(isBlankFileName("/home/ana/Videos/", ".avi"));
    EXPECT_FALSE(isBlankFileName("/home/   /walk.avi", ".avi"));
    EXPECT_FALSE(blankNameText().isEmpty());
}

TEST(WriteFailure, NamesTheFileAndTheSystemsReasonWhereThereIsOne)
{
    const QString full = writeFailureText("/media/stick/walk.lmv", "No space left on device");
    EXPECT_TRUE(full.contains("/media/stick/walk.lmv")) << full.toStdString();
    EXPECT_TRUE(full.contains("No space left on device")) << full.toStdString();
    EXPECT_FALSE(full.contains("permission")) << full.toStdString();
    // Without a reason every likely cause is named, not one guessed.
    const QString unknown = writeFailureText("/media/stick/walk.lmv", QString());
    EXPECT_TRUE(unknown.contains("/media/stick/walk.lmv"));
    EXPECT_TRUE(unknown.contains("full")) << unknown.toStdString();
}
