#include "game/graphics/masked_move_add_ctrl.h"

#include "engine/ui/graphics/image.h"

namespace Game {

const Ref<Material>& MaskedMoveAddCtrl::Mat() {
  const Ref<Image> image = m_Mat ? nullptr : GetComponent<Image>();
  if (!image) return m_Mat;
  // The default material is no object that could be written to, so the image gets one like it.
  if (!image->GetMaterial()) image->SetMaterial(Make<Material>());
  return m_Mat = image->GetMaterial();
}

void MaskedMoveAddCtrl::SetMainTexOffset(Vector2 offset) {
  m_MainTexOffset = offset;
  _isDirty = true;
}

void MaskedMoveAddCtrl::OnFrame() {
  if (_isDirty) WriteOffset();
}

void MaskedMoveAddCtrl::WriteOffset() {
  if (!Mat()) return;
  m_Mat->SetTextureOffset("_MainTex", m_MainTexOffset);
  _isDirty = false;
}

}  // namespace Game
