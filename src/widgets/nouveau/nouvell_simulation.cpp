#include "nouvell_simulation.h"

#include "date_picker_dialog.h"
#include "draft_offer_bar.h"
#include "display/fitted_picture.h"
#include "fields/form_field.h"
#include "fields/input2.h"
#include "text/notice_tone.h"
#include "fields/number_field.h"
#include "buttons/push_button.h"
#include "layouts/spread_layout.h"
#include "heat_gain_step_view.h"
#include "projects/project_header_rules.h"
#include "providers/accumulators.h"
#include "shell/modal_overlay.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "step_list.h"
#include "style/material_icons.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>


namespace {

constexpr int formWidth = 500;
// The picture beside the form narrows down to three fifths of this; the form and it stand one
// under the other where it would be narrower.
constexpr QSize pictureSize { 400, 300 };
constexpr int pictureGap = 40;
constexpr int bodyMargin = 24;
// The column fills the page inside its margins up to this width; on a wider page it stands in
// the middle.
constexpr int widestColumn = 1536;

QChar dateCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'/' || c == u'-' ? c : QChar();
}

}

NouvellSimulation::NouvellSimulation(Accumulators& accumulators, Drafts& drafts, QWidget* parent)
    : QWidget(parent)
    , m_entry(accumulators)
    , m_drafts(drafts)
    , m_kept(m_entry, drafts)
    , m_name(new FormField(QStringLiteral("Nom du client"), QStringLiteral("Entrer le nom du client"), formWidth, Theme::Corners::Medium))
    , m_projet(new FormField(QStringLiteral("Titre du projet  "), QStringLiteral("Le titre du projet"), formWidth, Theme::Corners::Medium))
    , m_date(new FormField(QStringLiteral("Date du projet"), QStringLiteral("Choisi la date"), formWidth, Theme::Corners::Medium))
    , m_headerRow(new SpreadLayout)
    , m_picture(new FittedPicture(Pictures::get(QStringLiteral(":/assets/home2.jpg")), pictureSize))
    , m_stepList(new StepList)
    , m_suivant(new PushButton(QStringLiteral("Suivant"), Theme::Look::FilledButton))
{
    setObjectName(QStringLiteral("nouvellSimulation"));

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("wizardBody"));
    m_scroll = layOutScrollingPage(this, new PageHeader(PageHeader::Back::None), body, QStringLiteral("Nouveau"));
    m_scroll->setObjectName(QStringLiteral("wizardScroll"));

    // As wide as the steps, which take what the page gives them up to the widest column: the
    // other rows follow that width.
    auto* column = m_column = new QVBoxLayout(body);
    column->setContentsMargins(bodyMargin, bodyMargin, bodyMargin, 40);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter);


    auto* greeting = Theme::label(QStringLiteral("Bienvenu sur Brisaven"), Theme::TextRole::SpacedTitle, body);
    column->addWidget(greeting, 0, Qt::AlignHCenter);
    column->addItem(spacerheight(20));

    // The header form beside the picture.
    auto* form = new QVBoxLayout;
    form->setSpacing(16);
    for (FormField* field : { m_name, m_projet, m_date }) {
        field->setParent(body);
        form->addWidget(field);
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &NouvellSimulation::onSuivant);
    }
    form->addStretch();
    // A line edit keeps at most maxLength() characters and drops the rest of an edit without a
    // word: the user is told when, and only when, something typed or pasted was dropped.
    for (FormField* field : { m_name, m_projet }) {
        connect(field->lineEdit(), &QLineEdit::inputRejected, this, [this, field] {
            if (const int most = field->lineEdit()->maxLength(); field->lineEdit()->text().size() >= most)
                emit noticeRequested(
                    QStringLiteral("Ce champ garde au plus %1 caractères : le reste du texte n'a pas été pris.").arg(most),
                    NoticeTone::Red);
        });
    }
    m_name->setObjectName(QStringLiteral("nameField"));
    m_projet->setObjectName(QStringLiteral("projetField"));
    m_date->setObjectName(QStringLiteral("dateField"));
    m_date->setFilter(dateCharacter);
    QAction* calendar = m_date->lineEdit()->addAction(
        MaterialIcons::icon(MaterialIcons::calendarToday, Theme::iconGrey), QLineEdit::TrailingPosition);
    calendar->setText(QStringLiteral("Choisir la date"));
    calendar->setObjectName(QStringLiteral("calendarAction"));
    connect(calendar, &QAction::triggered, this, &NouvellSimulation::openDatePicker);
    m_date->lineEdit()->installEventFilter(this);

    // Typed, or picked: the picker's date reaches the field through the entry.
    connect(m_name->lineEdit(), &QLineEdit::textEdited, &m_entry, &ProjectEntry::setName);
    connect(m_projet->lineEdit(), &QLineEdit::textEdited, &m_entry, &ProjectEntry::setProjet);
    connect(m_date->lineEdit(), &QLineEdit::textChanged, &m_entry, &ProjectEntry::setDateText);
    connect(&m_entry, &ProjectEntry::headerChanged, this, &NouvellSimulation::showHeader);

    m_headerRow->setSpacing(pictureGap);
    m_headerRow->addLayout(form);
    m_picture->setParent(body);
    m_picture->setObjectName(QStringLiteral("homePicture"));
    m_picture->setAccessibleName(QStringLiteral("Brisaven"));
    m_picture->setMinimumWidth(pictureSize.width() * 3 / 5);
    m_picture->setMaximumWidth(pictureSize.width());
    m_headerRow->addWidget(m_picture);
    column->addLayout(m_headerRow);
    column->addItem(spacerheight(30));

    auto* sentence = Theme::label(QStringLiteral("Remplir les champs suivant pour le calcul des apports"), Theme::TextRole::Lead, body);
    sentence->setWordWrap(true);
    column->addWidget(sentence);
    column->addItem(spacerheight(8));
    auto* rule = new QFrame(body);
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    Theme::setLook(rule, Theme::Look::Rule);
    column->addWidget(rule);
    column->addItem(spacerheight(20));

    // The eight steps; only the open one is shown, and a step's fields are built when it first
    // opens.
    m_stepList->setParent(body);
    const std::vector<HeatGainStep>& steps = m_entry.steps();
    for (std::size_t s = 0; s < steps.size(); ++s)
        m_stepList->addStep(steps[s].title, [this, s] { return buildStepView(s); });
    m_stepList->setMaximumWidth(widestColumn);
    column->addWidget(m_stepList);
    column->addItem(spacerheight(20));

    m_suivant->setObjectName(QStringLiteral("suivantButton"));
    Theme::setTextRole(m_suivant, Theme::TextRole::Label);
    Theme::setFill(m_suivant, Theme::Fill::Brand);
    connect(m_suivant, &QPushButton::clicked, this, &NouvellSimulation::onSuivant);
    auto* suivantBox = new QWidget(body);
    suivantBox->setFixedWidth(formWidth);
    auto* suivantBoxLayout = new QHBoxLayout(suivantBox);
    suivantBoxLayout->setContentsMargins(0, 0, 0, 0);
    suivantBoxLayout->addStretch();
    suivantBoxLayout->addWidget(m_suivant);
    m_suivant->setParent(suivantBox);
    column->addWidget(suivantBox, 0, Qt::AlignLeft);
    column->addStretch();

    initControllers();
    initControllers2();
    initControllers3();
    initControllers4();
    initControllers5();
    initControllers6();
    initControllers7();
    initControllers8();

    // A step's fields follow the entry: a row's result as a number is typed, every text when the
    // entry is restored.
    connect(&m_entry, &ProjectEntry::resultChanged, this, [this](std::size_t step, std::size_t row) {
        if (const HeatGainStepView* const view = m_views[step])
            view->result(int(row))->setText(m_entry.result(step, row));
    });
    connect(&m_entry, &ProjectEntry::stepChanged, this, &NouvellSimulation::initStep);
    connect(&m_kept, &KeptEntry::offersChanged, this, &NouvellSimulation::updateOffer);
    updateOffer();
}

// What is not kept yet is kept as the entry's keeper goes, before the entry.
NouvellSimulation::~NouvellSimulation() = default;

HeatGainStepView* NouvellSimulation::stepView(int step) const
{
    return static_cast<HeatGainStepView*>(m_stepList->content(step));
}

HeatGainStepView* NouvellSimulation::buildStepView(std::size_t step)
{
    auto* view = new HeatGainStepView(m_entry.steps()[step]);
    view->setObjectName(QStringLiteral("step%1").arg(step + 1));
    m_views[step] = view;
    for (int row = 0; row < view->rowCount(); ++row) {
        const QList<Input2*>& inputs = view->inputs(row);
        for (int input = 0; input < inputs.size(); ++input) {
            connect(inputs[input]->field(), &NumberField::edited, &m_entry, [this, step, row, input](const QString& text) {
                switch (m_entry.type(step, std::size_t(row), std::size_t(input), text)) {
                case ProjectEntry::Typed::NotANumber:
                    emit noticeRequested(QStringLiteral("the value must be a number "), NoticeTone::Plain);
                    break;
                case ProjectEntry::Typed::Failed:
                    emit noticeRequested(QStringLiteral("Somthing whent wrong "), NoticeTone::Plain);
                    break;
                case ProjectEntry::Typed::Number:
                case ProjectEntry::Typed::Blank:
                    break;
                }
            });
        }
    }
    // The fields show the entry's texts, whatever happened before they were built.
    initStep(step);
    return view;
}

void NouvellSimulation::initStep(std::size_t step)
{
    // A step not built yet gets the entry's texts when it is built.
    const HeatGainStepView* const view = m_views[step];
    if (!view)
        return;
    for (int row = 0; row < view->rowCount(); ++row) {
        const QList<Input2*>& inputs = view->inputs(row);
        for (qsizetype input = 0; input < inputs.size(); ++input)
            inputs[input]->setText(m_entry.text(step, std::size_t(row), std::size_t(input)));
        view->result(row)->setText(m_entry.result(step, std::size_t(row)));
    }
}

void NouvellSimulation::initControllers() { initStep(0); }
void NouvellSimulation::initControllers2() { initStep(1); }
void NouvellSimulation::initControllers3() { initStep(2); }
void NouvellSimulation::initControllers4() { initStep(3); }
void NouvellSimulation::initControllers5() { initStep(4); }
void NouvellSimulation::initControllers6() { initStep(5); }
void NouvellSimulation::initControllers7() { initStep(6); }
void NouvellSimulation::initControllers8() { initStep(7); }

void NouvellSimulation::focusFirstField()
{
    m_name->lineEdit()->setFocus(Qt::OtherFocusReason);
}

int NouvellSimulation::currentStep() const
{
    return m_stepList->currentStep();
}

void NouvellSimulation::showHeader()
{
    const auto show = [](FormField* field, const QString& text) {
        if (field->text() != text)
            field->setText(text);
    };
    show(m_name, m_entry.name());
    show(m_projet, m_entry.projet());
    show(m_date, m_entry.dateText());
}

std::optional<Drafts::Draft> NouvellSimulation::offered() const
{
    if (!m_bar || m_bar->isHidden())
        return std::nullopt;
    return m_drafts.draft(m_bar->chosenEntry());
}

void NouvellSimulation::updateOffer()
{
    const QList<Drafts::Draft> offers = m_kept.offers();
    if (!offers.isEmpty() && !m_bar) {
        m_bar = new DraftOfferBar;
        connect(m_bar, &DraftOfferBar::reprendreClicked, this, [this] { m_kept.takeUpDraft(m_bar->chosenEntry()); });
        connect(m_bar, &DraftOfferBar::ignorerClicked, this, [this] { m_kept.dropDraft(m_bar->chosenEntry()); });
        m_column->insertWidget(0, m_bar);
        // Built once the form stands, it would come last in the focus chain: Tab reaches it right
        // before the form. Built with the wizard, it comes before the form already. Qt moves one
        // widget that takes the focus at a time, after one that takes it too: the bar's controls
        // go, in their order, after the last control before the client's field.
        if (QWidget* const form = m_name->lineEdit(); form->window() == m_bar->window()) {
            QWidget* before = form->previousInFocusChain();
            while (before != form && before->focusPolicy() == Qt::NoFocus)
                before = before->previousInFocusChain();
            QWidget::setTabOrder(before, m_bar->choice());
            QWidget::setTabOrder(m_bar->choice(), m_bar->ignorerButton());
            QWidget::setTabOrder(m_bar->ignorerButton(), m_bar->reprendreButton());
        }
    }
    if (!m_bar)
        return;
    QList<DraftOfferBar::Offer> shown;
    for (const Drafts::Draft& draft : offers)
        shown.append({ draft.entry, draft.inputs.name, draft.inputs.projet, draft.keptAt });
    m_bar->setOffers(shown);
    m_bar->setVisible(!offers.isEmpty());
}

void NouvellSimulation::openDatePicker()
{
    if (window()->findChild<DatePickerDialog*>())
        return;
    auto* picker = new DatePickerDialog(firstDate(), firstDate(), lastDate());
    auto* overlay = new ModalOverlay(window(), ModalOverlay::Dismiss::ByClickOutside);
    overlay->hold(picker);
    connect(picker, &QDialog::accepted, this, [this, picker] { m_entry.pickDate(picker->selectedDate()); });
    overlay->open(picker->calendar());
}

bool NouvellSimulation::validateHeader()
{
    m_name->setError(ProjectHeaderRules::text(m_entry.name()));
    m_projet->setError(ProjectHeaderRules::text(m_entry.projet()));
    m_date->setError(ProjectHeaderRules::date(m_entry.dateText(), m_entry.date().has_value()));
    return m_name->error().isEmpty() && m_projet->error().isEmpty() && m_date->error().isEmpty();
}

void NouvellSimulation::onSuivant()
{
    if (!validateHeader()) {
        // The messages may lie out of view: bring the first failing field to the user.
        for (FormField* field : { m_name, m_projet, m_date }) {
            if (field->error().isEmpty())
                continue;
            m_scroll->widget()->layout()->activate();
            m_scroll->ensureWidgetVisible(field);
            field->lineEdit()->setFocus(Qt::OtherFocusReason);
            break;
        }
        return;
    }
    emit resultRequested(&m_entry);
}

bool NouvellSimulation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_date->lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        openDatePicker();
    if (watched == m_date->lineEdit() && event->type() == QEvent::KeyPress) {
        // The keys that open a drop-down date field; Enter stays with "Suivant".
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier)
            || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)
            || (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier);
        if (opens) {
            openDatePicker();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
