#include "nouvell_simulation.h"

#include "chart/bar_chart_sample7.h"
#include "date_picker_dialog.h"
#include "fields/form_field.h"
#include "fields/input2.h"
#include "heat_gain_step_view.h"
#include "projects/project_header_rules.h"
#include "shell/main_window.h"
#include "shell/my_app.h"
#include "shell/notice_bar.h"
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

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int formWidth = 500;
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

QLabel* picture(const QString& resource, QSize size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(size);
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(Pictures::get(resource).scaled(
        size * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QIcon glyphIcon(char16_t glyph, const QColor& color)
{
    QPixmap pixmap(QSize(48, 48));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(MaterialIcons::font(40));
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, MaterialIcons::glyph(glyph));
    return QIcon(pixmap);
}

}

NouvellSimulation::NouvellSimulation(MyApp& app, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_steps(heatGainSteps(m_records))
    , m_name(new FormField(QStringLiteral("Nom du client"), QStringLiteral("Entrer le nom du client"), formWidth, 10))
    , m_projet(new FormField(QStringLiteral("Titre du projet  "), QStringLiteral("Le titre du projet"), formWidth, 10))
    , m_date(new FormField(QStringLiteral("Date du projet"), QStringLiteral("Choisi la date"), formWidth, 10))
    , m_stepList(new StepList)
    , m_suivant(new QPushButton(QStringLiteral("Suivant")))
{
    setObjectName(QStringLiteral("nouvellSimulation"));

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("wizardBody"));
    QScrollArea* scroll = layOutScrollingPage(this, new PageHeader(PageHeader::Back::None), body, QStringLiteral("Nouveau"));
    scroll->setObjectName(QStringLiteral("wizardScroll"));

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 40);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter);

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
    m_name->setObjectName(QStringLiteral("nameField"));
    m_projet->setObjectName(QStringLiteral("projetField"));
    m_date->setObjectName(QStringLiteral("dateField"));
    m_date->setFilter(isDateCharacter);
    QAction* calendar = m_date->lineEdit()->addAction(glyphIcon(0xe935, QColor(0, 0, 0, 138)),
                                                       QLineEdit::TrailingPosition);
    calendar->setText(QStringLiteral("Choisir la date"));
    calendar->setObjectName(QStringLiteral("calendarAction"));
    connect(calendar, &QAction::triggered, this, &NouvellSimulation::openDatePicker);
    m_date->lineEdit()->installEventFilter(this);

    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(40);
    headerRow->addLayout(form);
    auto* home = picture(QStringLiteral(":/assets/home2.jpg"), QSize(400, 300), body);
    home->setAccessibleName(QStringLiteral("Brisaven"));
    headerRow->addWidget(home, 0, Qt::AlignTop);
    column->addLayout(headerRow);
    column->addItem(spacerheight(30));

    auto* sentence = titleLabel(QStringLiteral("Remplir les champs suivant pour le calcul des apports"), 20, 0, body);
    sentence->setWordWrap(true);
    column->addWidget(sentence);
    column->addItem(spacerheight(8));
    auto* rule = new QFrame(body);
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 31); border: none;"));
    column->addWidget(rule);
    column->addItem(spacerheight(20));

    // The eight steps; only the open one is shown, and a step's fields are built when it first
    // opens.
    m_stepList->setParent(body);
    for (std::size_t s = 0; s < m_steps.size(); ++s)
        m_stepList->addStep(m_steps[s].title, [this, s] { return buildStepView(s); });
    column->addWidget(m_stepList, 0, Qt::AlignLeft);
    column->addItem(spacerheight(20));

    m_suivant->setObjectName(QStringLiteral("suivantButton"));
    m_suivant->setCursor(Qt::PointingHandCursor);
    m_suivant->setFont(police());
    m_suivant->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                            " border-radius: 4px; padding: 10px 28px; }"
                                            " QPushButton:hover, QPushButton:focus { background: %2; }")
                                 .arg(Theme::brandBlue.name(), QColor(0x0D, 0x47, 0xA1).name()));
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
            row.handOverIfCreated(m_app);
}

NouvellSimulation::~NouvellSimulation() = default;

HeatGainStepView* NouvellSimulation::stepView(int step) const
{
    return static_cast<HeatGainStepView*>(m_stepList->content(step));
}

HeatGainStepView* NouvellSimulation::buildStepView(std::size_t step)
{
    auto* view = new HeatGainStepView(m_steps[step]);
    view->setObjectName(QStringLiteral("step%1").arg(step + 1));
    m_views[step] = view;
    connect(view, &HeatGainStepView::inputChanged, this,
            [this, step](int row, int input, const QString& text) { onInputChanged(step, row, input, text); });
    // The fields show the texts they have had since the wizard was created.
    initStep(step);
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

void NouvellSimulation::onInputChanged(std::size_t step, int row, int input, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    NoticeBar& notices = m_app.window().notices();
    try {
        const std::optional<double> value = parseDecimal(trimmed.toStdString());
        if (!value) {
            notices.post(QStringLiteral("the value must be a number "));
            return;
        }
        const HeatGainRow& bound = m_steps[step].rows[static_cast<std::size_t>(row)];
        *bound.inputs[static_cast<std::size_t>(input)].value = *value;
        bound.handOver(m_app);
        m_views[step]->result(row)->setText(QString::fromStdString(numberText(bound.itemValue())));
    } catch (const std::exception&) {
        notices.post(QStringLiteral("Somthing whent wrong "));
    }
}

QDate NouvellSimulation::firstDate()
{
    return QDate::currentDate();
}

QDate NouvellSimulation::lastDate()
{
    return { 2999, 1, 1 };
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
    if (!validateHeader())
        return;
    emit resultRequested(m_name->text(), m_projet->text(), *m_selectedDate);
    MainWindow& window = m_app.window();
    auto* result = new BarChartSample7(m_app, m_name->text(), m_projet->text(), *m_selectedDate);
    connect(result, &BarChartSample7::closeRequested, &window, &MainWindow::pop);
    window.push(result);
}

bool NouvellSimulation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_date->lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        openDatePicker();
    return QWidget::eventFilter(watched, event);
}

void NouvellSimulation::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int wanted = static_cast<int>(window()->width() * 0.8);
    m_stepList->setFixedWidth(std::max(m_stepList->minimumSizeHint().width(), std::min(wanted, width() - 48)));
}
