#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The rules of the phone's tab pager: which page a scroll position of the paged list shows,
/// which of the five buttons is disabled for it, and where a button scrolls the list to. One page
/// is taken to be as wide as the pager itself.
class TabPager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int PAGE_COUNT READ pageCount CONSTANT)

public:
    static constexpr int PAGE_COUNT = 5;

    using QObject::QObject;
    int pageCount() const { return PAGE_COUNT; }

    /// The page at scrollX for pages of that width: the quotient rounded to the nearest whole
    /// number, halves up; 0 when the quotient is infinite or not a number. Pages far outside the
    /// list come out as -1 or PAGE_COUNT, which is all a caller can tell apart.
    static int pageAt(double scrollX, double pageWidth);
    /// The button (0 to 4) to disable for a page, or -1 when the page is none of the five.
    static int disabledButton(int page);
    /// The list's scroll position that button (1 to 5) moves it to.
    static double scrollPositionFor(int button, double pageWidth);

    Q_INVOKABLE int buttonToDisable(double scrollX, double pageWidth) const
    {
        return disabledButton(pageAt(scrollX, pageWidth));
    }
    Q_INVOKABLE double scrollPosition(int button, double pageWidth) const
    {
        return scrollPositionFor(button, pageWidth);
    }
};
