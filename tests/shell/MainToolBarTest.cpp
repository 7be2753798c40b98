/*
 * Shows several document sizes on a new tool bar in each way of treating the user-defined entry.
 * It then compares the name of entry 0 in the shared resolution list and the text the box selects,
 * and checks that the box signals no change.
 */
#include "shell/CMainToolBar.h"

#include "widgets/CResolutionsComboBox.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// Showing a document's size: which entry is named after it, and which row the box selects.
TEST(MainToolBar, DocumentSizeRewritesTheUserDefinedEntryOnlyWhenAsked)
{
    struct Case
    {
        UserDefinedEntry userDefined;
        QSize size;
        const char* entryZero;
        const char* selected;
    };
    const Case cases[] = {
        {UserDefinedEntry::Rewrite,
         {1000, 562},
         "User defined (1000x562 px)",
         "    User defined (1000x562 px)"},
        {UserDefinedEntry::Rewrite,
         {1280, 720},
         "User defined (1280x720 px)",
         "    HD TV (1280x720 px)"},
        {UserDefinedEntry::WhenNotPredefined,
         {1280, 720},
         "User defined (1920x1080 px)",
         "    HD TV (1280x720 px)"},
        {UserDefinedEntry::WhenNotPredefined,
         {800, 600},
         "User defined (800x600 px)",
         "    User defined (800x600 px)"},
        {UserDefinedEntry::Keep,
         {720, 486},
         "User defined (1920x1080 px)",
         "    NTSC (720x486 px)"},
    };
    for (const Case& c : cases) {
        // The list is global and a case may rename entry 0, so it is built anew each time; the
        // rows that expect 1920x1080 there depend on that.
        initResolutionList(96);
        CMainToolBar toolBar(nullptr);
        QSignalSpy spy(toolBar.m_resolutionComboBox, &CResolutionsComboBox::onResolutionChanged);
        toolBar.showDocumentSize(c.size.width(), c.size.height(), c.userDefined);
        EXPECT_EQ(g_resolutions[0].name, c.entryZero) << c.selected;
        EXPECT_EQ(toolBar.m_resolutionComboBox->currentText(), c.selected);
        EXPECT_TRUE(spy.isEmpty()); // the document is not resized a second time
    }
}
