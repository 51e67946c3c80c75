#include "sheet_button.h"

#include "fields/notice_bar.h"
#include "pdf/pdf_api.h"
#include "pdf/pdf_paragraph_api.h"
#include "style/text_styles.h"
#include "style/theme.h"

#include <QDir>

SheetButton::SheetButton(QWidget* parent)
    : QPushButton(QStringLiteral("Générer la fiche"), parent)
{
    setObjectName(QStringLiteral("sheetButton"));
    setFont(police());
    setCursor(Qt::PointingHandCursor);
    setReady(false);
}

SheetButton::~SheetButton() = default;

void SheetButton::setReady(bool ready)
{
    setStyleSheet(Theme::actionButtonStyleSheet(ready ? Theme::accent : Theme::inactiveFill));
}

void openSheet(const QString& file, NoticeBar& notices)
{
    if (!PdfApi::openFile(file))
        notices.post(QStringLiteral("La fiche est enregistrée dans : ") + QDir::toNativeSeparators(file));
}

void postSheetFailure(NoticeBar& notices, const QString& reason)
{
    notices.post(QStringLiteral("La fiche n'a pas pu être générée : ") + reason + QStringLiteral(" Le projet est bien enregistré."),
                 NoticeBar::Tone::Red);
}

bool writeAndOpenSheet(const ProjetRecord& record, NoticeBar& notices)
{
    QString failure;
    QString notice;
    const std::optional<QString> file = PdfParagraphApi::generate(record, &failure, &notice);
    if (!file) {
        postSheetFailure(notices, failure);
        return false;
    }
    openSheet(*file, notices);
    if (!notice.isEmpty())
        notices.post(notice);
    return true;
}
