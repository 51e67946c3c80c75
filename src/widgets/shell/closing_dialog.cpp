/*
 * Shows a fixed sentence and, below it, one that counts the saves that quitting would drop,
 * recomputed at each pendingChanged so that it stays right while the queue empties behind the open
 * dialog. The buttons only end the dialog as rejected or accepted; dropping the queue is left to
 * the window that opened it.
 */
#include "closing_dialog.h"

#include "saved/saved_projects.h"
#include "style/spacing.h"
#include "style/text_roles.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ClosingDialog::ClosingDialog(const SavedProjects& projects, QWidget* parent)
    : CardDialog(QStringLiteral("Enregistrement en cours"), parent)
    , m_projects(projects)
    , m_loss(new QLabel(this))
    , m_wait(addAnswer(QStringLiteral("Attendre"), QStringLiteral("waitButton")))
    , m_quit(addAnswer(QStringLiteral("Quitter sans attendre"), QStringLiteral("quitAnywayButton")))
{
    setObjectName(QStringLiteral("closingDialog"));
    setMaximumWidth(520);
    QLabel* text = Theme::label(QStringLiteral("Brisaven se fermera dès que les projets demandés seront enregistrés."),
                                Theme::TextRole::Label, this);
    text->setWordWrap(true);
    m_loss->setObjectName(QStringLiteral("quitLoss"));
    Theme::setTextRole(m_loss, Theme::TextRole::Label);
    m_loss->setWordWrap(true);
    body()->addWidget(text);
    body()->addItem(spacerheight(8));
    body()->addWidget(m_loss);
    connect(m_wait, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::accept);

    // Filled once directly, as the signal tells only of later changes.
    showLoss();
    connect(&projects, &SavedProjects::pendingChanged, this, &ClosingDialog::showLoss);
}

ClosingDialog::~ClosingDialog() = default;

void ClosingDialog::showLoss()
{
    // What quitting now would lose: the saves not started; the one under way is finished first.
    const int lost = m_projects.waitingSaves();
    // None, one and several have their own sentences, for the French plural: 3 waiting saves give
    // "3 projets ne seront pas enregistrés".
    m_loss->setText(lost == 0 ? QStringLiteral("Le dernier projet demandé est en train d'être enregistré.")
                    : lost == 1
                        ? QStringLiteral("Quitter sans attendre : 1 projet ne sera pas enregistré.")
                        : QStringLiteral("Quitter sans attendre : %1 projets ne seront pas enregistrés.").arg(lost));
}
