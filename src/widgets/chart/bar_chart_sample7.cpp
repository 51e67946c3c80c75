/*
 * Shows eight totals held by the application as a bar chart with their sum, lets the user choose
 * an air-conditioner type, and stores the result together with its sheet. A provider change or a
 * new group under the pointer leads to refresh(), which reads all totals again and hands the chart
 * a fresh list. The sheet button goes through generateSheet(), which insists on a type, to
 * saveData(), which builds the record here and leaves the file work to the save queue. The outcome
 * returns through a watcher owned by the main window, so its notices appear even if this page is
 * gone by then.
 */
#include "bar_chart_sample7.h"

#include "fields/rounded_box.h"
#include "pdf/pdf_api.h"
#include "pdf/pdf_paragraph_api.h"
#include "projects/projet_store.h"
#include "shell/main_window.h"
#include "shell/modal_overlay.h"
#include "shell/my_app.h"
#include "shell/notice_bar.h"
#include "shell/page_header.h"
#include "style/spacing.h"
#include "style/text_styles.h"
#include "style/theme.h"
#include "text/number_text.h"

#include <QButtonGroup>
#include <QDir>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The fixed look of one total: its colour and the height of the grey bar beside it.
struct Category {
    QColor color;
    double shadowValue;
};

// Paired with totals() by index in refresh(), so the two must keep the same order.
const std::array<Category, 8> categories { {
    { QColor(0xFF, 0xC1, 0x07), 18 },   // yellow
    { QColor(0x4C, 0xAF, 0x50), 8 },    // green
    { QColor(0xFF, 0x98, 0x00), 15 },   // orange
    { QColor(0xE9, 0x1E, 0x63), 5 },    // pink
    { QColor(0x21, 0x96, 0xF3), 2.5 },  // blue
    { QColor(0xF4, 0x43, 0x36), 13 },   // red
    { QColor(0x79, 0x55, 0x48), 13 },   // brown
    { QColor(0x00, 0x00, 0x00), 13 },   // black
} };

QString text(double value)
{
    return QString::fromStdString(numberText(value));
}

QWidget* greyPanel(QWidget* content, QWidget* parent)
{
    return new RoundedBox(content, QColor(0, 0, 0, 10), 10, 10, parent);
}

QLabel* styledLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    return label;
}

// What one press of "Générer la fiche" came to.
struct PressOutcome {
    // Unset when the record was stored, otherwise the text of the failure.
    std::optional<QString> saveFailure;
    QString keptCopy; // a damaged store file that this save copied aside
    // The path of the written sheet. It is unset after a failed save as well as after a failed
    // sheet, so saveFailure has to be looked at first.
    std::optional<QString> sheet;
    QString sheetFailure;
};

// Runs on the save queue: stores the record, then writes its sheet.
PressOutcome carryOut(const ProjetRecord& record)
{
    PressOutcome outcome;
    // Called on a pool thread, so it touches no widget; whatever the user should learn travels in
    // the outcome.
    outcome.saveFailure = ProjetStore().append(record, &outcome.keptCopy);
    // No sheet is written for a record that could not be stored.
    if (!outcome.saveFailure)
        outcome.sheet = PdfParagraphApi::generate(record, &outcome.sheetFailure);
    return outcome;
}

// Back on the interface thread: the sheet goes to the viewer, or the user learns what happened
// and what is safe.
void showOutcome(MainWindow& window, const PressOutcome& outcome)
{
    NoticeBar& notices = window.notices();
    // Comes first and without a return, because a damaged store may have been copied aside whether
    // or not the save then succeeded.
    if (!outcome.keptCopy.isEmpty())
        notices.post(ProjetStore::damagedNotice(outcome.keptCopy), NoticeBar::Tone::Red);
    if (outcome.saveFailure) {
        // The store says why after its own opening words.
        const qsizetype reason = outcome.saveFailure->indexOf(QStringLiteral(" : "));
        // Keeps the text from the separator on: "X : Y" becomes the opening words here followed by
        // " : Y". Without a separator the opening words stand alone.
        notices.post(QStringLiteral("Le projet n'a pas pu être enregistré")
                         + (reason >= 0 ? outcome.saveFailure->mid(reason) : QString()),
                     NoticeBar::Tone::Red);
        return;
    }
    if (!outcome.sheet) {
        notices.post(QStringLiteral("La fiche n'a pas pu être générée : ") + outcome.sheetFailure
                         + QStringLiteral(" Le projet est bien enregistré."),
                     NoticeBar::Tone::Red);
        return;
    }
    // The viewer opening is feedback enough; only when it does not open is the user told where the
    // sheet lies.
    if (!PdfApi::openFile(*outcome.sheet))
        notices.post(QStringLiteral("La fiche est enregistrée dans : ") + QDir::toNativeSeparators(*outcome.sheet));
}

}

BarChartSample7::BarChartSample7(MyApp& app, QString name, QString projet, QDate date, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_name(std::move(name))
    , m_projet(std::move(projet))
    , m_date(date)
    , m_chart(new BarChart(this))
    , m_typeLabel(styledLabel(QString(), styletitle(), this))
    , m_loadLabel(styledLabel(QString(), styletitle(), this))
    , m_typeButton(new QPushButton(QStringLiteral("Choisir le type de climatiseur")))
    , m_sheetButton(new QPushButton(QStringLiteral("Générer la fiche")))
{
    setObjectName(QStringLiteral("barChartSample7"));
    setAutoFillBackground(true);

    auto* header = new PageHeader(PageHeader::Back::Arrow, this);
    connect(header, &PageHeader::backRequested, this, &BarChartSample7::closeRequested);

    QFont thin;
    thin.setPixelSize(20);
    thin.setWeight(QFont::Thin);
    // Marks only the size and the weight as set, so the label still inherits the other font
    // properties, such as the family.
    thin.setResolveMask(QFont::SizeResolved | QFont::WeightResolved);
    auto* heading = styledLabel(QStringLiteral("G R A P H I Q U E"), thin, this);

    m_chart->setAccessibleName(QStringLiteral("Apports par catégorie"));
    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_loadLabel->setObjectName(QStringLiteral("loadLabel"));
    m_loadLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_typeButton->setObjectName(QStringLiteral("typeButton"));
    m_sheetButton->setObjectName(QStringLiteral("sheetButton"));
    for (QPushButton* button : { m_typeButton, m_sheetButton }) {
        button->setFont(police());
        button->setCursor(Qt::PointingHandCursor);
    }
    m_typeButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                               " border-radius: 4px; padding: 10px 20px; }"
                                               " QPushButton:hover, QPushButton:focus { background: %2; }")
                                    .arg(Theme::primary.name(), QColor(0x19, 0x76, 0xD2).name()));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 16);
    body->setSpacing(0);
    body->addWidget(heading, 0, Qt::AlignHCenter);
    body->addItem(spacerheight(10));
    // The only item of the column that stretches, so the chart takes the height the rest leaves.
    body->addWidget(m_chart, 1);
    body->addItem(spacerheight(16));
    auto* figures = new QHBoxLayout;
    figures->addWidget(m_typeLabel);
    figures->addStretch();
    figures->addWidget(m_loadLabel);
    body->addLayout(figures);
    body->addItem(spacerheight(16));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(greyPanel(m_typeButton, this));
    buttons->addSpacing(30);
    buttons->addWidget(greyPanel(m_sheetButton, this));
    buttons->addStretch();
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body, 1);

    connect(m_chart, &BarChart::pointerAt, this, &BarChartSample7::setTouchedGroupIndex);
    // Leaving the chart clears the highlight, which would otherwise stay on the last group
    // touched.
    connect(m_chart, &BarChart::pointerLeft, this, [this] { setTouchedGroupIndex(-1); });
    connect(m_typeButton, &QPushButton::clicked, this, &BarChartSample7::openTypeDialog);
    connect(m_sheetButton, &QPushButton::clicked, this, &BarChartSample7::generateSheet);

    // One handler for all eight providers: whichever changes, every total is read again, since the
    // sum and the axis depend on all of them.
    const auto follow = [this] { refresh(); };
    app.watch<DataProviderQ>(this, follow);
    app.watch<Apport2Provider>(this, follow);
    app.watch<Apport3Provider>(this, follow);
    app.watch<Apport4Provider>(this, follow);
    app.watch<Apport5Provider>(this, follow);
    app.watch<Apport6Provider>(this, follow);
    app.watch<Apport7Provider>(this, follow);
    app.watch<Apport8Provider>(this, follow);

    showClim();
    refresh();
}

BarChartSample7::~BarChartSample7() = default;

std::array<double, 8> BarChartSample7::totals() const
{
    // The order is that of the categories, and the record is built from the same array.
    return { m_app.read<DataProviderQ>().somme(),   m_app.read<Apport2Provider>().somme(),
             m_app.read<Apport3Provider>().somme(), m_app.read<Apport4Provider>().somme(),
             m_app.read<Apport5Provider>().somme(), m_app.read<Apport6Provider>().somme(),
             m_app.read<Apport7Provider>().somme(), m_app.read<Apport8Provider>().somme() };
}

BarGroup BarChartSample7::generateBarGroup(int x, const QColor& color, double value, double shadowValue) const
{
    // The position doubles as the group's index, so just the touched group shows its tooltip.
    return { x, { color, value, shadowValue }, x == m_touchedGroupIndex };
}

void BarChartSample7::refresh()
{
    const std::array<double, 8> t = totals();
    QList<BarGroup> groups;
    double load = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        groups.append(generateBarGroup(static_cast<int>(i), categories[i].color, t[i], categories[i].shadowValue));
        load += t[i];
    }
    // The sum serves as the top of the axis, so with no negative total each bar shows its share:
    // totals of 10 and 30 with the rest at zero reach a quarter and three quarters of the height.
    m_chart->setGroups(groups, load);
    // After setGroups(), which creates the markers that this call sets in motion.
    m_chart->setSelectedGroup(m_touchedGroupIndex);
    m_loadLabel->setText(QStringLiteral("La charge thermique a vaincre est de : ") + text(load));
}

void BarChartSample7::setTouchedGroupIndex(int index)
{
    // The chart reports each pointer move, so without this test every move inside one group would
    // rebuild the chart's data.
    if (index == m_touchedGroupIndex)
        return;
    m_touchedGroupIndex = index;
    // The totals are normally unchanged here, so the bars stay put and only the tooltip and the
    // markers react.
    refresh();
}

void BarChartSample7::showClim()
{
    m_typeLabel->setText(QStringLiteral("Type de climatisuer : ") + m_clim + QStringLiteral(" "));
    // Without a type the button only looks grey; it stays enabled so that a press can explain what
    // is needed.
    const bool chosen = !m_clim.isEmpty();
    m_sheetButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                       " padding: 10px 20px; } QPushButton:focus { border: 2px solid %2; }")
            .arg(chosen ? QColor(0x44, 0x8A, 0xFF).name(QColor::HexArgb) : QColor(158, 158, 158, 128).name(QColor::HexArgb),
                 Theme::brandBlue.name()));
}

void BarChartSample7::openTypeDialog()
{
    // A click outside does not close it, so the user leaves through Annuler or Valider.
    auto* overlay = new ModalOverlay(window(), ModalOverlay::Dismiss::ByButtonsOnly);
    overlay->setAccessibleName(QStringLiteral("choisir le type de climatiseur"));
    QWidget* card = overlay->card();
    card->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->setSpacing(0);
    layout->addWidget(styledLabel(QStringLiteral("choisir le type de climatiseur"), styletitle(), card));
    layout->addItem(spacerheight(12));

    auto* choices = new QButtonGroup(card);
    for (const QString& type : climTypes) {
        auto* choice = new QRadioButton(type, card);
        choice->setFont(police());
        choice->setMinimumHeight(48);
        // Ticks the type chosen earlier, if there is one. This does not emit buttonClicked, so
        // m_clim is left as it is.
        choice->setChecked(type == m_clim);
        choices->addButton(choice);
        layout->addWidget(choice);
    }

    auto* annuler = new QPushButton(QStringLiteral("Annuler"), card);
    auto* valider = new QPushButton(QStringLiteral("Valider"), card);
    annuler->setObjectName(QStringLiteral("annulerButton"));
    valider->setObjectName(QStringLiteral("validerButton"));
    for (QPushButton* button : { annuler, valider }) {
        button->setFont(styletitle());
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(Theme::dialogActionStyleSheet());
    }
    // There is nothing to confirm until a type is chosen; the first click on a choice brings the
    // button up.
    valider->setVisible(!m_clim.trimmed().isEmpty());
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(annuler);
    actions->addWidget(valider);
    layout->addItem(spacerheight(12));
    layout->addLayout(actions);

    connect(choices, &QButtonGroup::buttonClicked, overlay, [this, valider](QAbstractButton* choice) {
        // The choice is stored at the click, not at Valider, which therefore has only to close the
        // dialog.
        m_clim = choice->text();
        valider->setVisible(!m_clim.trimmed().isEmpty());
    });
    connect(annuler, &QPushButton::clicked, overlay, [this, overlay] {
        // Clears the type altogether, including one chosen before the dialog was opened.
        m_clim.clear();
        overlay->dismiss();
    });
    connect(valider, &QPushButton::clicked, overlay, &ModalOverlay::dismiss);
    // Both ways out end here, so the label and the button's colour are brought up to date in one
    // place.
    connect(overlay, &ModalOverlay::closed, this, &BarChartSample7::showClim);
    // Puts the keyboard on the current choice, or on the first one; that fallback relies on
    // climTypes not being empty.
    if (QAbstractButton* checked = choices->checkedButton())
        checked->setFocus();
    else
        choices->buttons().constFirst()->setFocus();
}

void BarChartSample7::saveData(const std::array<double, 8>& totals)
{
    // The totals are read and the record is built here, at the press; the files are written on
    // the queue, so that the window stays responsive however long the store is.
    m_savedRecord = ProjetRecord::make(totals, m_clim, m_name, m_projet, m_date);
    // A count rather than a flag, because the button can be pressed again while an earlier save is
    // still queued.
    ++m_pendingPresses;
    MainWindow& window = m_app.window();
    auto* saving = new QFutureWatcher<PressOutcome>(&window);
    // Connected before setFuture(), so that even a very quick job cannot finish unnoticed. The
    // window is both parent and context, which lets the handler run after this page is deleted;
    // the QPointer is then null and the page's part is skipped.
    connect(saving, &QFutureWatcherBase::finished, &window, [saving, &window, page = QPointer(this)] {
        // Deferred, since the watcher is still emitting this signal and its result is read next.
        saving->deleteLater();
        showOutcome(window, saving->result());
        if (page) {
            // Lowered before the signal, so a listener sees the count without this press.
            --page->m_pendingPresses;
            emit page->pressCompleted();
        }
    });
    // run() takes its own copy of the record, so a later press that replaces m_savedRecord cannot
    // disturb a job still waiting.
    saving->setFuture(QtConcurrent::run(&m_app.saveQueue(), carryOut, *m_savedRecord));
}

void BarChartSample7::generateSheet()
{
    // A type made only of spaces counts as none. The notice closes on a click outside it, and
    // nothing is saved.
    if (m_clim.trimmed().isEmpty()) {
        auto* notice = new ModalOverlay(window(), ModalOverlay::Dismiss::ByClickOutside);
        notice->setAccessibleName(QStringLiteral("brisaven_soft"));
        auto* layout = new QVBoxLayout(notice->card());
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(16);
        layout->addWidget(styledLabel(QStringLiteral("brisaven_soft"), styletitle(), notice->card()));
        layout->addWidget(styledLabel(QStringLiteral("Veillez choisir un type de climatiseur"), police(), notice->card()));
        return;
    }
    saveData(totals());
}
