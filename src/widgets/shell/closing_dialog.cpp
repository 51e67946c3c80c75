#include "closing_dialog.h"

#include "buttons/push_button.h"
#include "saved/saved_projects.h"
#include "style/spacing.h"
#include "style/text_styles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

ClosingDialog::ClosingDialog(const SavedProjects& projects, QWidget* parent)
    : QDialog(parent)
    , m_projects(projects)
    , m_loss(new QLabel(this))
    , m_wait(new PushButton(QStringLiteral("Attendre"), Theme::Look::TextButton))
    , m_quit(new PushButton(QStringLiteral("Quitter sans attendre"), Theme::Look::TextButton))
{
    setObjectName(QStringLiteral("closingDialog"));
    setAccessibleName(QStringLiteral("Enregistrement en cours"));
    setMaximumWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Enregistrement en cours"), this);
    title->setFont(styletitle());
    auto* text = new QLabel(QStringLiteral("Brisaven se fermera dès que les projets demandés seront enregistrés."), this);
    text->setFont(police());
    text->setWordWrap(true);
    m_loss->setObjectName(QStringLiteral("quitLoss"));
    m_loss->setFont(police());
    m_loss->setWordWrap(true);
    layout->addWidget(title);
    layout->addItem(spacerheight(12));
    layout->addWidget(text);
    layout->addItem(spacerheight(8));
    layout->addWidget(m_loss);
    layout->addItem(spacerheight(12));

    m_wait->setObjectName(QStringLiteral("waitButton"));
    m_quit->setObjectName(QStringLiteral("quitAnywayButton"));
    auto* buttons = new QDialogButtonBox(this);
    // In this order on every system: the safe answer first, where the focus starts.
    buttons->setCenterButtons(false);
    for (QPushButton* button : { m_wait, m_quit }) {
        button->setFont(styletitle());
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
    }
    buttons->addButton(m_wait, QDialogButtonBox::ActionRole);
    buttons->addButton(m_quit, QDialogButtonBox::ActionRole);
    connect(m_wait, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(buttons);

    showLoss();
    connect(&projects, &SavedProjects::pendingChanged, this, &ClosingDialog::showLoss);
}

ClosingDialog::~ClosingDialog() = default;

void ClosingDialog::showLoss()
{
    // What quitting now would lose: the saves not started; the one under way is finished first.
    const int lost = m_projects.waitingSaves();
    m_loss->setText(lost == 0 ? QStringLiteral("Le dernier projet demandé est en train d'être enregistré.")
                    : lost == 1
                        ? QStringLiteral("Quitter sans attendre : 1 projet ne sera pas enregistré.")
                        : QStringLiteral("Quitter sans attendre : %1 projets ne seront pas enregistrés.").arg(lost));
}
