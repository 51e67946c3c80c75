/*
 * Styles the button by readiness, and separately generates a record's sheet and opens it or
 * reports the failure.
 */
#include "sheet_button.h"

#include "pdf/pdf_api.h"
#include "pdf/pdf_paragraph_api.h"
#include "shell/notice_bar.h"
#include "style/text_styles.h"
#include "style/theme.h"

SheetButton::SheetButton(QWidget* parent)
    : QPushButton(QStringLiteral("Générer la fiche"), parent)
{
    setObjectName(QStringLiteral("sheetButton"));
    setFont(police());
    setCursor(Qt::PointingHandCursor);
    // Gives the button its inactive fill from the start, before a page first calls setReady().
    setReady(false);
}

SheetButton::~SheetButton() = default;

void SheetButton::setReady(bool ready)
{
    // Only the style sheet changes; the enabled state is left alone.
    setStyleSheet(Theme::actionButtonStyleSheet(ready ? Theme::accent : Theme::inactiveFill));
}

bool writeAndOpenSheet(const ProjetRecord& record, NoticeBar& notices)
{
    const std::optional<QString> file = PdfParagraphApi::generate(record);
    if (!file) {
        notices.post(QStringLiteral("La fiche n'a pas pu être générée"), NoticeBar::Tone::Red);
        return false;
    }
    PdfApi::openFile(*file);
    return true;
}
