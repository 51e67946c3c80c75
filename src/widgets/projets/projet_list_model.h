#pragma once

#include "projects/projet_record.h"

#include <QAbstractListModel>
#include <QSet>

class SavedProjects;

// The saved projects as a list model, one row per record of their owner, in stored order, so
// oldest first. A row shows the record's title, client and date; its name for screen readers is
// the three. A record saved meanwhile is a row inserted at the end.
//
// While the user chooses rooms for a building, each row can be ticked: its check state tells it,
// to the cards and to screen readers. Ticks go when the list is read anew.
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

    // Choosing: every row takes a tick, none ticked at first. Leaving it drops the ticks.
    void setChoosing(bool choosing);
    [[nodiscard]] bool isChoosing() const { return m_choosing; }
    void setTicked(int row, bool ticked);
    void toggle(int row) { setTicked(row, !isTicked(row)); }
    [[nodiscard]] bool isTicked(int row) const { return m_ticked.contains(row); }
    // The rows ticked, in the list's order.
    [[nodiscard]] QList<int> ticked() const;

    // "projet, name, date": what a card says.
    [[nodiscard]] static QString cardName(const ProjetRecord& record);

signals:
    void tickedChanged();

private:
    void everyRowChanged();

    const SavedProjects& m_projects;
    bool m_choosing = false;
    QSet<int> m_ticked;
};
