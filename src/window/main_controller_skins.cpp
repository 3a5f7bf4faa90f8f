// The skin list and the skin choice.
#include "window/main_controller.h"
#include "workflow/texts.h"

namespace korvalin {

void MainController::FirstShow() {
  Guard([&] {
    if (firstShowDone_) return;
    // Selecting the current skin in the list is no pick by the pilot.
    fillingSkins_ = true;
    firstShowDone_ = true;
    FillSkinList();
    int selected = -1;
    for (size_t i = 0; i < skinList_.size() && selected < 0; ++i)
      if (SameSkinName(skinList_[i], skinName_)) selected = static_cast<int>(i);
    ports_.view.SelectSkin(selected);
    fillingSkins_ = false;
  });
}

void MainController::FillSkinList() {
  skinList_.clear();
  for (const SkinColors& skin : ports_.skins) skinList_.push_back(skin.name);
  if (skinList_.empty()) skinList_.push_back(kNoSkins);
  ports_.view.SetSkinList(skinList_);
}

void MainController::PickSkin(int index) {
  if (fillingSkins_) return;  // selecting the current skin in the list is no pick
  Act([&] {
    if (ports_.skins.empty()) return;  // the placeholder entry is no skin
    if (index < 0 || index >= static_cast<int>(skinList_.size())) return;
    const std::string& name = skinList_[static_cast<size_t>(index)];
    if (name == skinName_) return;
    skinName_ = name;
    ShowCurrentSkin(true);
  });
}

void MainController::ToggleSkins() {
  Act([&] { FlipSkins(); });
}

void MainController::FlipSkins() {
  useSkinsChecked_ = !useSkinsChecked_;
  ports_.view.SetUseSkinsChecked(useSkinsChecked_);
  ports_.view.SetSkinListEnabled(useSkinsChecked_);
  skinsActive_ = useSkinsChecked_;
  ShowCurrentSkin(true);
}

void MainController::ShowCurrentSkin(bool always) {
  const SkinColors* skin = skinsActive_ ? FindSkin(ports_.skins, skinName_) : nullptr;
  // A skin name we do not have keeps the look the window has.
  if (skinsActive_ && !skin && skinShown_) return;
  // Start-up settles the skin in several steps; the window is painted once per change.
  if (!always && skinShown_ && skin == shownSkin_) return;
  ports_.view.ApplySkin(skin);
  shownSkin_ = skin;
  skinShown_ = true;
}

}  // namespace korvalin
