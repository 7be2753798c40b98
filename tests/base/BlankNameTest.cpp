/*
 * Pins down which typed names count as no name at all, and what the user is told about them or
 * about a failed write. The blank tests go from a bare name to the last part of a path and then to
 * the wording. The messages are checked by key phrases, so the rest of the text may change freely.
 */
#include "base/BlankName.h"
#include "base/WriteFailure.h"

#include <gtest/gtest.h>

TEST(BlankName, OnlyWhiteSpaceLeftOfTheExtensionNamesNothing)
{
    // The extension is taken off first, whatever its case, and the rest must hold more than white
    // space. "   .lmv" is thus blank when ".lmv" is the expected extension, but a real name when
    // no extension or a different one is expected.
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
    // The folder of spaces does not matter here, because "walk" is left of the last part.
    EXPECT_FALSE(isBlankFileName("/home/   /walk.avi", ".avi"));
}

// Nothing typed is told as a missing name; only spaces as a name that names nothing.
TEST(BlankName, AMissingNameIsToldApartFromOneOfOnlySpaces)
{
    // An extension alone still counts as nothing typed, also as ".PNG" against ".png".
    for (const QString& missing : {QString(), QString(".png"), QString("/home/ana/.PNG")})
        EXPECT_TRUE(blankFileNameText(missing, ".png").contains("name is missing"))
            << missing.toStdString();
    for (const QString& spaces : {QString("   "), QString("/home/ana/  .png")})
        EXPECT_TRUE(blankFileNameText(spaces, ".png").contains("names nothing"))
            << spaces.toStdString();
    EXPECT_TRUE(blankNameText("").contains("name is missing"));
    EXPECT_TRUE(blankNameText(" ").contains("names nothing"));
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
