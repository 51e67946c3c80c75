#pragma once

#include "projects/projet_record.h"

#include <QAbstractListModel>
#include <QList>

// The saved projects as a list model, one row per record in stored order, so oldest first.
// A row shows the record's title, client and date; its name for screen readers is the three.
class ProjetListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        ProjetRole = Qt::UserRole,
        NameRole,
        DateRole,
        ClimRole,
    };

    explicit ProjetListModel(QObject* parent = nullptr);
    ~ProjetListModel() override;

    void setRecords(QList<ProjetRecord> records);
    [[nodiscard]] const QList<ProjetRecord>& records() const { return m_records; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // "projet, name, date": what a card says.
    [[nodiscard]] static QString cardName(const ProjetRecord& record);

private:
    QList<ProjetRecord> m_records;
};
