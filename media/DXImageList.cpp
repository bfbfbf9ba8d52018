// media/DXImageList.cpp — binding an image list to its display.

#include "media/DXImageList.h"

namespace skyrend {

TCustomDXImageList::TCustomDXImageList(TComponent* owner) : TComponent(owner), Items(this) {}

TCustomDXImageList::~TCustomDXImageList() { SetDXDraw(nullptr); }

// Binding always unbinds first (the old display calls back with 5 and 4), so
// binding again to the same display makes the patterns anew.
void TCustomDXImageList::SetDXDraw(TCustomDXDraw* draw) {
    link_.Bind(draw, [this](TCustomDXDraw* sender, TDXDrawNotifyType code) { DXDrawNotify(sender, code); });
}

void TCustomDXImageList::DXDrawNotify(TCustomDXDraw* sender, TDXDrawNotifyType code) {
    switch (code) {
    case dxntDestroying:
        // The display goes away without calling anyone back.
        link_.Forget();
        Items.ForgetDXDraw();
        break;
    case dxntInitialize:
        Items.Initialize(sender);
        break;
    case dxntFinalize:
        Items.Finalize();
        break;
    case dxntRestore:
        Items.Restore();
        break;
    default:
        break;
    }
}

}  // namespace skyrend
