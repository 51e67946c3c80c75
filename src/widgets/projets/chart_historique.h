#pragma once

#include "projects/projet_record.h"

#include <QWidget>

class BusyRing;
class IconButton;
class MyApp;

// One saved project shown again over the whole window: its title, client, date and
// air-conditioner type. Its delete button always refuses, since stored projects stay.
class ChartHistorique : public QWidget {
    Q_OBJECT

public:
    ChartHistorique(MyApp& app, ProjetRecord record, QWidget* parent = nullptr);
    ~ChartHistorique() override;

    [[nodiscard]] const ProjetRecord& data() const { return m_data; }

    [[nodiscard]] IconButton* deleteButton() const { return m_delete; }
    [[nodiscard]] BusyRing* busyRing() const { return m_busy; }

    // Refuses with a notice; changes nothing.
    void deleteProjet();

signals:
    // The back arrow or Escape.
    void closeRequested();

private:
    MyApp& m_app;
    const ProjetRecord m_data;
    IconButton* const m_delete;
    BusyRing* const m_busy;
};
