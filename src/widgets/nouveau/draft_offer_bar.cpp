/*
 * Paints a banner that offers kept entries, with a line of detail for a single offer and a list to
 * choose from for several. setOffers() refills the list with its signals held back and ends in
 * showChosen(), which a choice by the user reaches too, so the detail and the accessible
 * description follow the same index. The rows of the list and m_offers run in the same order,
 * which lets an index into one serve for the other. The bar acts on no offer itself: its buttons
 * pass their clicks on as signals.
 */
#include "draft_offer_bar.h"

#include "buttons/push_button.h"
#include "style/material_icons.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t historyIcon = 0xe889; // Material Icons "history"
constexpr int iconCircle = 40;
constexpr int iconMargin = 16;
constexpr int radius = 4;
constexpr int gapBelow = 16;

QLabel* wrappedLabel(const QString& text, Theme::TextRole role, QWidget* parent)
{
    QLabel* label = Theme::label(text, role, parent);
    label->setWordWrap(true);
    return label;
}

// A text as typed, on one line and short enough for the bar: a name of a whole page stays a
// name of a few words here.
QString shortened(const QString& text)
{
    constexpr qsizetype most = 60;
    // Cutting to 240 characters first bounds the work on a very long text; simplified() then turns
    // line breaks and runs of blanks into single spaces. A line of 75 characters becomes its first
    // 59 and the ellipsis, 60 in all.
    const QString line = text.left(4 * most).simplified();
    return line.size() <= most ? line : line.left(most - 1) + u'…';
}

// Leaves out the texts that are empty: with no name and the projet "Villa" it gives "Villa ·
// gardée le 05/03/2024 à 14:30". The date part is there in every case, so the result is never
// empty, and showChosen() can take an empty detail to mean that nothing is chosen.
QString described(const DraftOfferBar::Offer& offer)
{
    QStringList parts;
    for (const QString& text : { offer.name, offer.projet })
        if (const QString shown = shortened(text); !shown.isEmpty())
            parts.append(shown);
    parts.append(QStringLiteral("gardée le ") + offer.keptAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy 'à' HH:mm")));
    return parts.join(QStringLiteral(" · "));
}

}

DraftOfferBar::DraftOfferBar(QWidget* parent)
    : QWidget(parent)
    , m_message(wrappedLabel(QStringLiteral("Une saisie non enregistrée a été gardée."), Theme::TextRole::Banner, this))
    , m_detail(wrappedLabel(QString(), Theme::TextRole::BannerDetail, this))
    , m_choice(new QComboBox(this))
    , m_ignorer(new PushButton(QStringLiteral("Ignorer"), Theme::Look::TextButton, this))
    , m_reprendre(new PushButton(QStringLiteral("Reprendre"), Theme::Look::TextButton, this))
{
    setObjectName(QStringLiteral("draftOfferBar"));
    setAccessibleName(m_message->text());
    // The gap to the greeting under it goes with the bar, so that a hidden bar leaves none; the
    // bar takes the page's width and never widens it.
    setContentsMargins(0, 0, 0, gapBelow);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_message->setObjectName(QStringLiteral("draftOfferMessage"));
    m_detail->setObjectName(QStringLiteral("draftOfferDetail"));
    m_detail->hide();
    m_choice->setObjectName(QStringLiteral("draftChoice"));
    m_choice->setAccessibleName(QStringLiteral("Saisie à reprendre"));
    // Long rows must not widen the bar: the list's hint counts 20 characters instead of the
    // longest row, and the Ignored policy lets the layout go below even that.
    m_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_choice->setMinimumContentsLength(20);
    m_choice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_choice->hide();
    connect(m_choice, &QComboBox::currentIndexChanged, this, &DraftOfferBar::showChosen);
    m_reprendre->setObjectName(QStringLiteral("reprendreButton"));
    m_ignorer->setObjectName(QStringLiteral("ignorerButton"));
    for (QPushButton* button : { m_ignorer, m_reprendre }) {
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(m_message->text());
        Theme::setTextRole(button, Theme::TextRole::BannerAction);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(m_reprendre, &QPushButton::clicked, this, &DraftOfferBar::reprendreClicked);
    connect(m_ignorer, &QPushButton::clicked, this, &DraftOfferBar::ignorerClicked);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_message);
    texts->addWidget(m_detail);
    texts->addWidget(m_choice);

    // Material's banner: the icon (painted: it tells nothing a screen reader should read) and the
    // texts, then the actions at the right end, the one that takes the entry up last.
    auto* layout = new QHBoxLayout(this);
    // The left margin of 16 + 40 + 16 = 72 keeps the texts clear of the circle that paintEvent()
    // draws from 16 to 56.
    layout->setContentsMargins(iconMargin + iconCircle + 16, 12, 8, 12);
    layout->setSpacing(16);
    // No stretch: a stretch would make the bar, and with it the page's column, take all the width.
    layout->addLayout(texts);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(m_ignorer);
    actions->addWidget(m_reprendre);
    layout->addLayout(actions);
    layout->setAlignment(actions, Qt::AlignVCenter);
}

DraftOfferBar::~DraftOfferBar() = default;

void DraftOfferBar::setOffers(const QList<Offer>& offers)
{
    // Read before m_offers is replaced, while the list's index still belongs to the old offers.
    const QString chosen = chosenEntry();
    m_offers = offers;
    // Refilling moves the current index, and each move would run showChosen() on a list half
    // filled; it runs once at the end instead.
    const QSignalBlocker quiet(m_choice);
    m_choice->clear();
    // The entry chosen before stays chosen wherever it now stands: if it was second and comes back
    // third, keep is 2. If it is gone, the first offer is taken.
    int keep = 0;
    for (qsizetype i = 0; i < m_offers.size(); ++i) {
        m_choice->addItem(described(m_offers[i]));
        if (m_offers[i].entry == chosen)
            keep = int(i);
    }
    m_choice->setCurrentIndex(m_offers.isEmpty() ? -1 : keep);
    m_choice->setVisible(m_offers.size() > 1);
    m_message->setText(m_offers.size() > 1
                           ? QStringLiteral("%1 saisies non enregistrées ont été gardées.").arg(m_offers.size())
                           : QStringLiteral("Une saisie non enregistrée a été gardée."));
    setAccessibleName(m_message->text());
    for (QPushButton* button : { m_ignorer, m_reprendre })
        button->setAccessibleDescription(m_message->text());
    showChosen();
}

QString DraftOfferBar::chosenEntry() const
{
    const int index = m_choice->currentIndex();
    // The index is -1 while there are no offers, and the answer is then a null string.
    return index >= 0 && index < m_offers.size() ? m_offers[index].entry : QString();
}

void DraftOfferBar::showChosen()
{
    const int index = m_choice->currentIndex();
    const QString detail = index >= 0 && index < m_offers.size() ? described(m_offers[index]) : QString();
    // With several, the list shows the one chosen.
    m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty() && m_offers.size() == 1);
    // Set for several offers as well, where the visible line of detail is hidden.
    setAccessibleDescription(detail);
}

void DraftOfferBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::divider, 1));
    painter.setBrush(Theme::surface);
    // Half a pixel inwards puts the 1 pixel pen on pixel centres, which keeps the antialiased
    // border sharp: a width of 400 runs from 0.5 to 399.5. contentsRect() already leaves out the
    // gap below.
    const QRectF box = QRectF(contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius, radius);

    // Centred on the box and not on the widget, whose height includes the 16 pixels of gap.
    const QRectF circle(iconMargin, box.center().y() - iconCircle / 2.0, iconCircle, iconCircle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::primary);
    painter.drawEllipse(circle);
    painter.setPen(Theme::onFill);
    painter.setFont(MaterialIcons::font(24));
    painter.drawText(circle, Qt::AlignCenter, MaterialIcons::glyph(historyIcon));
}
