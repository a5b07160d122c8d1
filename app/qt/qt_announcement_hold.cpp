#include "app/qt/qt_announcement_hold.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace qtbackend::announcement_hold {

namespace {

struct Held {
  QPointer<QObject> owner;
  std::function<void()> change;
};

bool holding = false;
std::vector<Held> held;

}  // namespace

void Begin() { holding = true; }

void Apply(QObject& owner, std::function<void()> change) {
  if (holding) {
    held.push_back({&owner, std::move(change)});
  } else {
    change();
  }
}

void End() {
  holding = false;
  for (const Held& change : std::exchange(held, {})) {
    if (change.owner) change.change();
  }
}

}  // namespace qtbackend::announcement_hold
