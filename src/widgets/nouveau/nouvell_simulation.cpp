#include "nouvell_simulation.h"

#include "date_picker_dialog.h"
#include "fields/fitted_picture.h"
#include "fields/form_field.h"
#include "fields/input2.h"
#include "fields/notice_bar.h"
#include "fields/number_field.h"
#include "fields/push_button.h"
#include "fields/spread_layout.h"
#include "heat_gain_step_view.h"
#include "projects/project_header_rules.h"
#include "providers/accumulators.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "step_list.h"
#include "style/material_icons.h"
#include "style/spacing.h"
#include "style/text_styles.h"
#include "style/theme.h"
#include "text/number_text.h"
#include "utils/pictures.h"
#include "utils/utils.h"
#include "wizard_entry.h"

#include <QAction>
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
const QString zero = QStringLiteral("0.0");

bool isDateCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'/' || c == u'-';
}

QLabel* titleLabel(const QString& text, int pixelSize, double letterSpacing, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = styletitle();
    font.setPixelSize(pixelSize);
    if (letterSpacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
    return label;
}

}

NouvellSimulation::NouvellSimulation(Accumulators& accumulators, Drafts& drafts, QWidget* parent)
    : QWidget(parent)
    , m_accumulators(accumulators)
    , m_steps(heatGainSteps(m_records))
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
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(bodyMargin, bodyMargin, bodyMargin, 40);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter);

    // Kept as a draft as it is typed; above the form, the offer of an entry kept earlier.
    m_entry = new WizardEntry(*this, accumulators, drafts, [column](QWidget* bar) { column->insertWidget(0, bar); });

    auto* greeting = titleLabel(QStringLiteral("Bienvenu sur Brisaven"), 35, 4, body);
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
                    NoticeBar::Tone::Red);
        });
    }
    m_name->setObjectName(QStringLiteral("nameField"));
    m_projet->setObjectName(QStringLiteral("projetField"));
    m_date->setObjectName(QStringLiteral("dateField"));
    m_date->setFilter(isDateCharacter);
    QAction* calendar = m_date->lineEdit()->addAction(
        MaterialIcons::icon(MaterialIcons::calendarToday, Theme::iconGrey), QLineEdit::TrailingPosition);
    calendar->setText(QStringLiteral("Choisir la date"));
    calendar->setObjectName(QStringLiteral("calendarAction"));
    connect(calendar, &QAction::triggered, this, &NouvellSimulation::openDatePicker);
    m_date->lineEdit()->installEventFilter(this);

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

    auto* sentence = titleLabel(QStringLiteral("Remplir les champs suivant pour le calcul des apports"), 20, 0, body);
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
    for (std::size_t s = 0; s < m_steps.size(); ++s)
        m_stepList->addStep(m_steps[s].title, [this, s] { return buildStepView(s); });
    m_stepList->setMaximumWidth(widestColumn);
    column->addWidget(m_stepList);
    column->addItem(spacerheight(20));

    m_suivant->setObjectName(QStringLiteral("suivantButton"));
    m_suivant->setCursor(Qt::PointingHandCursor);
    m_suivant->setFont(police());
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

    // Every total starts from this wizard's own rows, all at zero: a new project never carries
    // the rows of the one before.
    for (const HeatGainStep& step : m_steps)
        for (const HeatGainRow& row : step.rows)
            row.handOverIfCreated(m_accumulators);
}

NouvellSimulation::~NouvellSimulation()
{
    // The fields still stand: what they hold and is not kept yet is kept now.
    m_entry->keepNow();
}

HeatGainStepView* NouvellSimulation::stepView(int step) const
{
    return static_cast<HeatGainStepView*>(m_stepList->content(step));
}

HeatGainStepView* NouvellSimulation::buildStepView(std::size_t step)
{
    auto* view = new HeatGainStepView(m_steps[step]);
    view->setObjectName(QStringLiteral("step%1").arg(step + 1));
    m_views[step] = view;
    for (int row = 0; row < view->rowCount(); ++row) {
        const QList<Input2*>& inputs = view->inputs(row);
        for (int input = 0; input < inputs.size(); ++input) {
            NumberField* field = inputs[input]->field();
            field->onNumber([this, step, row, input](double value) { storeInput(step, row, input, value); },
                            QStringLiteral("Somthing whent wrong "));
            connect(field, &NumberField::noticeRequested, this,
                    [this](const QString& text) { emit noticeRequested(text, NoticeBar::Tone::Plain); });
        }
    }
    // The fields show the texts they have had since the wizard was created.
    initStep(step);
    m_entry->stepBuilt(step, *view);
    return view;
}

void NouvellSimulation::initStep(std::size_t step)
{
    // A step not built yet gets its start texts when it is built.
    const HeatGainStepView* const view = m_views[step];
    if (!view)
        return;
    for (int row = 0; row < view->rowCount(); ++row) {
        for (Input2* input : view->inputs(row))
            input->setText(zero);
        if (m_steps[step].resultStartsAtZero)
            view->result(row)->setText(zero);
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

int NouvellSimulation::currentStep() const
{
    return m_stepList->currentStep();
}

void NouvellSimulation::storeInput(std::size_t step, int row, int input, double value)
{
    const HeatGainRow& bound = m_steps[step].rows[static_cast<std::size_t>(row)];
    *bound.inputs[static_cast<std::size_t>(input)].value = value;
    bound.handOver(m_accumulators);
    m_views[step]->result(row)->setText(QString::fromStdString(numberText(bound.itemValue())));
}

QDate NouvellSimulation::firstDate()
{
    return QDate::currentDate();
}

QDate NouvellSimulation::lastDate()
{
    return { 2999, 1, 1 };
}

void NouvellSimulation::setProjectDate(std::optional<QDate> date, const QString& text)
{
    m_selectedDate = date;
    m_date->setText(text);
}

void NouvellSimulation::openDatePicker()
{
    if (findChild<DatePickerDialog*>())
        return;
    auto* picker = new DatePickerDialog(firstDate(), firstDate(), lastDate(), this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker] {
        m_selectedDate = picker->selectedDate();
        m_date->setText(Utils::formatDate(*m_selectedDate));
    });
    picker->open();
}

bool NouvellSimulation::validateHeader()
{
    m_name->setError(ProjectHeaderRules::text(m_name->text()));
    m_projet->setError(ProjectHeaderRules::text(m_projet->text()));
    m_date->setError(ProjectHeaderRules::date(m_date->text(), m_selectedDate.has_value()));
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
    emit resultRequested(m_name->text(), m_projet->text(), *m_selectedDate);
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
