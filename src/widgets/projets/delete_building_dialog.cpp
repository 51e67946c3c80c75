/*
 * Puts the question and turns the two answers into the dialog's result. It deletes nothing itself:
 * the caller has to remove the building once the dialog is accepted.
 */
#include "delete_building_dialog.h"

#include "display/wrapping_label.h"
#include "style/text_roles.h"

#include <QPushButton>
#include <QVBoxLayout>

DeleteBuildingDialog::DeleteBuildingDialog(const QString& name, QWidget* parent)
    : CardDialog(QStringLiteral("Supprimer le bâtiment"), parent)
{
    setObjectName(QStringLiteral("deleteBuildingDialog"));
    // The name replaces %1 in a single pass, so a name that itself contains "%1" is shown as
    // typed.
    auto* text = new WrappingLabel(QStringLiteral("Le bâtiment « %1 » sera supprimé. Ses projets restent enregistrés.").arg(name), this);
    text->setObjectName(QStringLiteral("deleteBuildingText"));
    Theme::setTextRole(text, Theme::TextRole::Label);
    body()->addWidget(text);
    QPushButton* annuler = addAnswer(QStringLiteral("Annuler"), QStringLiteral("annulerButton"));
    QPushButton* supprimer = addAnswer(QStringLiteral("Supprimer"), QStringLiteral("supprimerButton"));
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(supprimer, &QPushButton::clicked, this, &QDialog::accept);
}

DeleteBuildingDialog::~DeleteBuildingDialog() = default;
