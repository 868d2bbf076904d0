// Ownership among components: an owner destroys what it owns, newest first.
#include "Types.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_)
        owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
    DestroyOwned();
    if (owner_)
        owner_->Remove(this);
}

void TComponent::DestroyOwned() {
    while (!owned_.empty())
        delete owned_.back(); // its destructor removes it from owned_
}

void TComponent::Remove(TComponent* child) {
    owned_.erase(std::remove(owned_.begin(), owned_.end(), child), owned_.end());
}
