// Asks for the name of a new skeleton; its joints' skin groups are named after it.
#pragma once

#include <QDialog>

#include <memory>

class CRenderArea;

namespace Ui {
class CNewSkeletonDialog;
}

class CNewSkeletonDialog : public QDialog
{
    Q_OBJECT

public:
    CNewSkeletonDialog(CRenderArea* canvas, QWidget* parent);
    ~CNewSkeletonDialog() override;

    QString name() const;
    // False when the name of any document group starts with candidate.
    bool isNameFree(const QString& candidate) const;
    // The first of base, base1, base2, ... that no group name starts with.
    QString uniqueName(const QString& base) const;

    void accept() override;
    void reject() override;

private:
    CRenderArea* m_canvas = nullptr;
    std::unique_ptr<Ui::CNewSkeletonDialog> m_ui;
};
