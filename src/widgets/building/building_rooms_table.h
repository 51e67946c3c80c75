#pragma once

#include <QTableView>

// The rooms' table of a building's summary: every row at once, as tall as its rows, so that the
// page around it scrolls and the table never does but sideways, when its columns are wider than
// the page. A row is chosen whole, by the keys or a click; Tab leaves the table.
class BuildingRoomsTable : public QTableView {
    Q_OBJECT

public:
    explicit BuildingRoomsTable(QWidget* parent = nullptr);
    ~BuildingRoomsTable() override;

    // Shows or hides the columns from first to last; the header takes the height of the titles shown.
    void setColumnsShown(int first, int last, bool shown);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    [[nodiscard]] int fullHeight() const;
};
