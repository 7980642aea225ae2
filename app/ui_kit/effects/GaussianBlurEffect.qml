pragma ComponentBehavior: Bound

import Qt5Compat.GraphicalEffects

// Made only by DeferredEffect, from this file's URL: see there.
GaussianBlur {
}
