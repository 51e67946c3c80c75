/*
 * Asks for a name and accepts only when Building::cleanName leaves something of it. "Valider" and
 * Enter both run validate(), which tests name() and either shows the error or accepts, while
 * "Annuler" rejects without any test. The caller reads name() once the dialog is accepted.
 */
#include "building_name_dialog.h"

#include "building/building.h"
#include "fields/form_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BuildingNameDialog::BuildingNameDialog(const QString& title, const QString& name, QWidget* parent)
    : CardDialog(title, parent)
    , m_field(new FormField(QStringLiteral("Nom du bâtiment"), QStringLiteral("Le nom du bâtiment"), 360,
                            Theme::Corners::Medium))
{
    setObjectName(QStringLiteral("buildingNameDialog"));
    m_field->setObjectName(QStringLiteral("buildingNameField"));
    m_field->lineEdit()->setAccessibleName(QStringLiteral("Nom du bâtiment"));
    m_field->setText(name);
    body()->addWidget(m_field);
    QPushButton* annuler = addAnswer(QStringLiteral("Annuler"), QStringLiteral("annulerButton"));
    QPushButton* valider = addAnswer(QStringLiteral("Valider"), QStringLiteral("validerButton"));
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(valider, &QPushButton::clicked, this, &BuildingNameDialog::validate);
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, &BuildingNameDialog::validate);
}

BuildingNameDialog::~BuildingNameDialog() = default;

QString BuildingNameDialog::name() const
{
    // A text that cleanName turns down comes back as an empty string, so validate() has a single
    // case to refuse.
    return Building::cleanName(m_field->text()).value_or(QString());
}

QLineEdit* BuildingNameDialog::field() const
{
    return m_field->lineEdit();
}

void BuildingNameDialog::validate()
{
    if (name().isEmpty()) {
        m_field->setError(QStringLiteral("Le nom du bâtiment est requis"));
        m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Takes away the error that an earlier refused attempt left under the field.
    m_field->setError(QString());
    accept();
}
