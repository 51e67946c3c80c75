#pragma once

#include <QPushButton>

class NoticeBar;
struct ProjetRecord;

// "Générer la fiche": the accent blue once the project has its air-conditioner type, grey at half
// opacity before. It can be pressed either way; what a press does is the page's.
class SheetButton : public QPushButton {
    Q_OBJECT

public:
    explicit SheetButton(QWidget* parent = nullptr);
    ~SheetButton() override;

    void setReady(bool ready);
};

// Hands a written sheet to the viewer; when no viewer can be started, a notice says where it is.
void openSheet(const QString& file, NoticeBar& notices);

// The red notice of a sheet that could not be written, with the reason, and that the project,
// already in the store, is safe.
void postSheetFailure(NoticeBar& notices, const QString& reason);

// Writes the technical sheet of a stored record to its file and hands the file to the viewer.
// When the sheet cannot be written, a red notice says why and nothing is opened; when it lacks
// some characters, a notice says so. Returns whether it was written.
bool writeAndOpenSheet(const ProjetRecord& record, NoticeBar& notices);
