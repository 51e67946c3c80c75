#pragma once

#include "projects/projet_record.h"

#include <QAbstractListModel>

class SavedProjects;

// The saved projects as a list model, one row per record of their owner, in stored order, so
// oldest first. A row shows the record's title, client and date; its name for screen readers is
// the three. A record saved meanwhile is a row inserted at the end.
class ProjetListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        ProjetRole = Qt::UserRole,
        NameRole,
        DateRole,
        ClimRole,
    };

    explicit ProjetListModel(const SavedProjects& projects, QObject* parent = nullptr);
    ~ProjetListModel() override;

    [[nodiscard]] const ProjetRecord& record(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // "projet, name, date": what a card says.
    [[nodiscard]] static QString cardName(const ProjetRecord& record);

private:
    const SavedProjects& m_projects;
};
