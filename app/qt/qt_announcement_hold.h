// Changes Qt announces to screen readers, held back while the program builds its window. Qt's
// first announcement brings its accessibility bridge up, which connects to the session bus and,
// with none, starts one; held, that comes when the window is shown, after its map, as in any Qt
// program. Whatever a held change draws is drawn from the held value meanwhile.
#pragma once

#include <QObject>
#include <functional>

namespace qtbackend::announcement_hold {

// From now on changes given to Apply wait for End.
void Begin();
// Makes change now, or, while held, at End unless owner is gone by then.
void Apply(QObject& owner, std::function<void()> change);
// Makes the held changes in the order they came, and holds no more.
void End();

}  // namespace qtbackend::announcement_hold
