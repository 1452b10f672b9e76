// Which background music plays: the home music or the game-play music.
#pragma once

namespace TolpaArrow {

enum class BackgroundMusicType { Home = 0, GamePlay = 1 };

}  // namespace TolpaArrow
