/*
 * Builds the simulator's page and keeps its two results in step with the two fields. A number
 * accepted by a field reaches the handler given to onNumber(), which stores it in m_puissance or
 * m_heures and calls showFigures(); that recomputes both costs from the stored pair and rewrites
 * both labels. The constructor puts an explanation and a picture on the left, the figures and
 * fields on the right, and passes the whole to layOutScrollingPage(). Notices from the fields are
 * passed on through the page's own signal, so the page shows none itself.
 */
#include "simulation_page.h"

#include "display/fitted_picture.h"
#include "fields/form_field.h"
#include "text/notice_tone.h"
#include "fields/number_field.h"
#include "layouts/spread_layout.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"
#include "text/number_text.h"
#include "utils/pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int fieldWidth = 500;
// On a narrow page the fields narrow, down to this, rather than make the page scroll sideways.
constexpr int narrowestFieldWidth = 240;
constexpr int pageMargin = 20;
constexpr int narrowestColumnGap = 30;
// The part of the page's width the left column takes; its picture fills the column's width.
constexpr double leftColumnShare = 1.0 / 3;

const QString explanation = QStringLiteral(
    "Elle permet d'étudier les réactions d'un système à différentes contraintes pour en déduire les résultats"
    " recherchés en se basant sur vos données entré \n A noté: \n Ce ci nous donne un résultats approximatif ");

// The unit's leading space is part of the suffix, so callers add none.
QString fcfa(double value)
{
    return QString::fromStdString(numberText(value)) + QStringLiteral(" Fcfa");
}

}

// The two edits are handed to the form fields that wrap them, so they must exist first. Members
// are initialised in the order the header declares them, whatever the order here: keep the edits
// declared above the form fields.
SimulationPage::SimulationPage(QWidget* parent)
    : QWidget(parent)
    , m_puissanceEdit(new NumberField(NumberField::decimalCharacter))
    , m_heuresEdit(new NumberField(NumberField::digit))
    , m_puissanceController(new FormField(QStringLiteral("Puissance de l'appareil"),
                                          QStringLiteral("Entrer la puissance de l'appareil"), fieldWidth, Theme::Corners::Large,
                                          m_puissanceEdit))
    , m_heuresController(new FormField(QStringLiteral("Nombre d'heures"), QStringLiteral("Entrer le nombre d'heure"),
                                       fieldWidth, Theme::Corners::Large, m_heuresEdit))
    , m_cost(new QLabel)
    , m_month(new QLabel)
    , m_leftColumn(new QWidget)
    , m_rightColumn(new QWidget)
{
    setObjectName(QStringLiteral("simulationPage"));
    m_leftColumn->setObjectName(QStringLiteral("leftColumn"));
    m_rightColumn->setObjectName(QStringLiteral("rightColumn"));

    // The left column: what the simulator is for, and its picture.
    auto* panelText = new QLabel(explanation);
    // Plain text keeps the line breaks written in the explanation and reads nothing in it as
    // markup.
    panelText->setTextFormat(Qt::PlainText);
    panelText->setWordWrap(true);
    panelText->setObjectName(QStringLiteral("explanation"));
    // Panel with square corners is the pair AppStyle fills through the palette's Window colour,
    // drawing no shaped frame; with other corners it would paint a rounded box instead.
    Theme::setLook(panelText, Theme::Look::Panel);
    Theme::setFill(panelText, Theme::Fill::Grey);
    Theme::setCorners(panelText, Theme::Corners::Square);
    // A Panel's box has no padding in AppStyle, so the space round the text comes from here.
    panelText->setContentsMargins(16, 16, 16, 16);
    // In the picture's own proportions, as wide as the column.
    const QImage source = Pictures::get(QStringLiteral(":/assets/simulation.jpg"));
    // The larger side becomes 400 and the other follows: 800 x 600 gives 400 x 300, and a smaller
    // picture is scaled up the same way. An image that failed to load gets an empty box.
    const QSize box = source.isNull() ? QSize(0, 0) : source.size().scaled(400, 400, Qt::KeepAspectRatio);
    auto* picture = new FittedPicture(source, box, m_leftColumn);
    picture->setAccessibleName(QStringLiteral("Simulation"));
    auto* left = new QVBoxLayout(m_leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    panelText->setParent(m_leftColumn);
    left->addWidget(panelText);
    left->addWidget(picture);

    // The right column: the two figures and the two fields.
    auto* right = new QVBoxLayout(m_rightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    // No automatic spacing: the gaps below are explicit spacers because they differ from row to
    // row.
    right->setSpacing(0);
    QLabel* title = Theme::label(QStringLiteral("Simulation"), Theme::TextRole::SpacedTitle);

    m_cost->setObjectName(QStringLiteral("costLabel"));
    Theme::setTextRole(m_cost, Theme::TextRole::Figure);
    Theme::setLook(m_cost, Theme::Look::Badge);
    m_month->setObjectName(QStringLiteral("monthLabel"));
    Theme::setTextRole(m_month, Theme::TextRole::SubFigure);
    m_month->setWordWrap(true);
    for (QLabel* figure : { m_cost, m_month }) {
        figure->setTextFormat(Qt::PlainText);
        // Lets the user select a figure with the mouse and copy it.
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    m_heuresController->setObjectName(QStringLiteral("heuresField"));
    m_heuresController->setCaptionGap(10);
    m_puissanceController->setObjectName(QStringLiteral("puissanceField"));
    m_puissanceController->setCaptionGap(10);
    for (FormField* field : { m_heuresController, m_puissanceController })
        field->setMinimumWidth(narrowestFieldWidth);

    right->addWidget(title, 0, Qt::AlignLeft);
    right->addItem(spacerheight(50));
    // Aligned left, the badge keeps to the width of its text instead of stretching its coloured
    // box across the column.
    right->addWidget(m_cost, 0, Qt::AlignLeft);
    right->addItem(spacerheight(5));
    // The sentence wraps within the fields' width; only a cost figure wider than that widens
    // the column.
    right->addWidget(m_month);
    right->addItem(spacerheight(30));
    // The hours stand above the power, the reverse of the order in which the members are created.
    right->addWidget(m_heuresController);
    right->addItem(spacerheight(30));
    right->addWidget(m_puissanceController);
    right->addItem(spacerheight(30));

    // The two columns, apart from each other and centred in the page.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("simulationBody"));
    auto* centred = new QVBoxLayout(body);
    centred->setContentsMargins(0, pageMargin, 0, pageMargin);
    auto* row = new SpreadLayout;
    row->setContentsMargins(pageMargin, 0, pageMargin, 0);
    row->setSpacing(narrowestColumnGap);
    // The equal stretches above and below share the spare height, which centres the row; when
    // there is none they shrink to nothing.
    centred->addStretch(1);
    centred->addLayout(row);
    centred->addStretch(1);
    row->addWidget(m_leftColumn, leftColumnShare);
    row->addWidget(m_rightColumn);

    layOutScrollingPage(this, new PageHeader(PageHeader::Back::None), body, QStringLiteral("Simulation"));

    // Both fields' notices leave by the same signal, always in the plain tone.
    for (NumberField* field : { m_puissanceEdit, m_heuresEdit })
        connect(field, &NumberField::noticeRequested, this,
                [this](const QString& text) { emit noticeRequested(text, NoticeTone::Plain); });
    // Both labels depend on both numbers, so a change to either one refreshes the pair. The stored
    // value changes nowhere else, so it holds the last number delivered here.
    m_puissanceEdit->onNumber([this](double value) {
        m_puissance = value;
        showFigures();
    }, QStringLiteral("Something whenT wrong "));
    m_heuresEdit->onNumber([this](double value) {
        m_heures = value;
        showFigures();
    });
    // Refused hours are reported on stderr; this handler leaves m_heures and the labels as they
    // were.
    connect(m_heuresEdit, &NumberField::rejected, this, [](const QString& text) {
        std::fprintf(stderr, "Brisaven: the number of hours \"%s\" is not a number\n", qPrintable(text));
    });

    // Fills the labels from the initial zeros; without this they would stay blank until a first
    // number arrived.
    showFigures();
}

SimulationPage::~SimulationPage() = default;

// With a puissance of 2 and 3 heures: 2 x 3 = 6, then 6 x 75 = 450. Nothing is checked or rounded,
// so a negative argument gives a negative cost.
double SimulationPage::hoursCost(double puissance, double heures)
{
    return (puissance * heures) * 75;
}

// Thirty times the cost above: 450 becomes 13500. Floating-point products can differ in their last
// digits when regrouped, so keep the same grouping as hoursCost() rather than folding 75 x 30 into
// one factor.
double SimulationPage::monthCost(double puissance, double heures)
{
    return ((puissance * heures) * 75) * 30;
}

// Reads the stored members, not the fields, so a handler must store its value before calling this.
void SimulationPage::showFigures()
{
    m_cost->setText(fcfa(hoursCost(m_puissance, m_heures)));
    m_month->setText(QStringLiteral("Soit pour le meme temps\n de fonctionnement par mois  ")
                     + fcfa(monthCost(m_puissance, m_heures)));
}
