#pragma once

#include <QString>

class PageHeader;
class QScrollArea;
class QWidget;

// Lays out a page: its header, then its body, which scrolls vertically as a whole. The scroll
// area, which a keyboard user reaches to scroll, carries the page's name for screen readers and
// shows a ring while it has the focus.
// The page takes the header and the body as its children.
QScrollArea* layOutScrollingPage(QWidget* page, PageHeader* header, QWidget* body, const QString& name);
