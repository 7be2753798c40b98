#include "LessonsFolder.h"

#include "base/CDataFolders.h"

QString lessonsFolder()
{
    return CDataFolders::shippedDataFolder() + QStringLiteral("/Lessons/en");
}

QString lessonsIndexPath()
{
    return lessonsFolder() + QStringLiteral("/Lessons.json");
}
