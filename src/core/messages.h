#pragma once
// The short messages the program shows in its note.
namespace kb::msg {
inline constexpr const char* kNotSaved = "保存できませんでした";
inline constexpr const char* kBadExtension = "ファイル名が png でも jpg でもありません";
inline constexpr const char* kNoName = "まだ名前がありません";
inline constexpr const char* kCannotOpen = "画像を開けませんでした";
inline constexpr const char* kTooLarge = "大きすぎて作れません";
inline constexpr const char* kSettingsNotSaved = "設定を保存できません";
inline constexpr const char* kNotKept = "絵を保管できません";
}  // namespace kb::msg
