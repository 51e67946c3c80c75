#pragma once

#include "shell/card_dialog.h"

class FormField;
class QLineEdit;
class QPushButton;

// Asks for a building's name: the field "Nom du bâtiment", then "Annuler" and "Valider". A name
// is required: "Valider" on a blank one says so under the field and keeps the dialog open; Enter
// in the field does what "Valider" does.
class BuildingNameDialog : public CardDialog {
    Q_OBJECT

public:
    // title: "Créer un bâtiment" or "Renommer le bâtiment"; name: the field's first text.
    BuildingNameDialog(const QString& title, const QString& name = {}, QWidget* parent = nullptr);
    ~BuildingNameDialog() override;

    // The name given, its blanks at both ends taken off.
    [[nodiscard]] QString name() const;
    [[nodiscard]] QLineEdit* field() const;

private:
    void validate();

    FormField* const m_field;
};
