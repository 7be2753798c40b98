// The one place that decides where the program's data lives: the shipped data (beside the
// executable, or share/lumevora under the install prefix) and the per-user data folder that
// holds brush presets, shapes and textures. The program folder is never written: the per-user
// folder lies in the user's data location, seeded from the shipped data.
#pragma once

#include <QString>

class CDataFolders
{
public:
    // The folder that holds the shipped "pen", "shapes", "examples" and "textures".
    static QString shippedDataFolder();

    // The base of the per-user "pen", "shapes", "examples" and "textures" folders: the user's
    // data location. Created when missing and seeded with the shipped files it lacks.
    static QString localDataFolder();

    // localDataFolder() + "/shapes", created when missing.
    static QString shapesFolder();

    // Copies every file of from's four data folders (recursively) that to does not have yet;
    // existing files stay. False when a file could not be copied.
    [[nodiscard]] static bool seed(const QString& from, const QString& to);
    // Seeds to the first time only, so that shipped files the user deleted stay deleted.
    [[nodiscard]] static bool seedOnce(const QString& from, const QString& to);

    // The folder a file dialog opens in for a remembered folder: that folder, or the nearest one
    // above it that exists. A folder that does not exist (a pictures folder never made) opened
    // the dialog one level up with the folder's name typed as the file name.
    static QString nearestExistingFolder(const QString& folder);
    // The same for a file a dialog proposes (a document, an export, a missing sound): its name in
    // its folder, or in the nearest one above that exists.
    static QString nearestExistingStart(const QString& file);

    // Overrides the folder choice (tests, portable installs); empty restores the default.
    static void setLocalDataFolderOverride(const QString& folder);
};
