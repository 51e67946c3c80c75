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

// Writes the technical sheet of the record to its file and hands the file to the viewer. When the
// sheet cannot be written, a red notice says so and nothing is opened. Returns whether it was written.
bool writeAndOpenSheet(const ProjetRecord& record, NoticeBar& notices);
