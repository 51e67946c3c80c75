#pragma once

#include "shell/card_dialog.h"

// Asks before a building is deleted: the building goes, its rooms' projects stay saved.
// "Annuler" rejects, "Supprimer" accepts.
class DeleteBuildingDialog : public CardDialog {
    Q_OBJECT

public:
    explicit DeleteBuildingDialog(const QString& name, QWidget* parent = nullptr);
    ~DeleteBuildingDialog() override;
};
