/*
 * Builds a full set of newly made props, so two sets share none. The values fill the struct by
 * position, so their order must follow its fields.
 */
#include "lesson/props/BoardProps.h"

#include "lesson/props/BanCa.h"
#include "lesson/props/BlackBorad.h"
#include "lesson/props/ChineseFontBox.h"
#include "lesson/props/CommentGround.h"
#include "lesson/props/TeachGun.h"
#include "lesson/props/TeachPen.h"
#include "lesson/props/WhiteBoard.h"

namespace melvix::lesson {

BoardProps BoardProps::standard() {
    return {make<TeachGun>(),   make<TeachPen>(),       make<BanCa>(),        make<BlackBorad>(),
            make<WhiteBoard>(), make<ChineseFontBox>(), make<CommentGround>()};
}

}  // namespace melvix::lesson
