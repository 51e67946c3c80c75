#pragma once

#include "shell/card_dialog.h"

#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QPushButton;

// "choisir le type de climatiseur": one radio choice per type, then "Annuler" and "Valider". A
// choice counts at once; "Annuler" clears the type and closes (rejected); "Valider", shown once a
// type is chosen, closes (accepted).
class ClimTypeDialog : public CardDialog {
    Q_OBJECT

public:
    ClimTypeDialog(const QStringList& types, const QString& chosen, QWidget* parent = nullptr);
    ~ClimTypeDialog() override;

    // The type chosen, empty for none.
    [[nodiscard]] const QString& chosen() const { return m_chosen; }
    // Where the focus starts: the type chosen, or the first.
    [[nodiscard]] QAbstractButton* firstFocus() const;
    [[nodiscard]] QPushButton* annulerButton() const { return m_annuler; }
    [[nodiscard]] QPushButton* validerButton() const { return m_valider; }

signals:
    void chosenChanged(const QString& type);

private:
    void choose(const QString& type);

    QString m_chosen;
    QButtonGroup* const m_choices;
    QPushButton* const m_annuler;
    QPushButton* const m_valider;
};
