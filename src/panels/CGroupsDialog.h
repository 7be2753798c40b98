// Asks for the name of a group of points: a description, a line edit, the existing names and,
// optionally, "start locked" and "give it a staple" boxes. Typing highlights the matching name;
// Up and Down walk the list; Enter, Return or a double click accepts.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class CGroupsDialog : public QDialog
{
    Q_OBJECT
public:
    CGroupsDialog(const QString& description, const QStringList& names, bool showOptions,
                  bool lockedByDefault, QWidget* parent = nullptr);
    ~CGroupsDialog() override;

    QString groupName() const { return m_groupName; }
    bool isLockedChecked() const;
    bool isStapleChecked() const;

    static QString askGroupName(const QString& title, const QStringList& names,
                                const QString& description, bool showOptions);

    QLineEdit* lineEdit() const { return ui.groupsLineEdit; }
    QListWidget* listWidget() const { return ui.listWidget; }

public slots:
    void onCompletion(QString text);
    void on_groupsLineEdit_textChanged(QString text);
    void onSelectPriorGroup();
    void onSelectNextGroup();
    void on_listWidget_clicked(QModelIndex index);
    void itemDoubleClicked(QListWidgetItem* item);
    void on_CGroupsDialog_accepted();
    void apply();
    void cancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setLineTextSilently(const QString& text);
    int firstSelectedRow() const;

    struct Form
    {
        QLabel* descriptionLabel = nullptr;
        QListWidget* listWidget = nullptr;
        QLineEdit* groupsLineEdit = nullptr;
        QCheckBox* lockedCheckBox = nullptr;
        QCheckBox* stapleCheckBox = nullptr;
    };
    Form ui;
    QString m_groupName;
};
