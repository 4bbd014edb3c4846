#pragma once
// The shared materials of the look: the four product colours and the fixed surfaces of the scene.
// Made on first use and kept for the whole run (see Look.h).
#include <glm/glm.hpp>
#include <memory>

#include "game/util/EnumController.h"

class Material;

// The four product colours (a plastic's light gloss), saturated and far apart in hue so they read at a glance
// on a phone.
glm::vec4 ProductColor(LevelOrderColorType color);
std::shared_ptr<Material> ProductMaterial(LevelOrderColorType color);

// The fixed surfaces of the scene. Products keep their neutral parts (caps, metal, screens) in
// these, so that the only strong hue on a product is its colour. Card, wood, paper and the room are
// matte; tape, plastic, metal and glass have a gloss (Material::Gloss).
enum class Surface {
    Cardboard,      // the gift box (its pieces shade their inside and cut edges in vertex colours)
    CardboardDark,  // the print on the box, the tape roll's core
    Tape,           // packing tape laid on the box: light and a little see-through
    TapeRoll,       // the tape wound on its roll, opaque
    TableWood,      // the table top
    TableEdge,      // the table's rim and legs
    Floor,          // the floor under the table
    Wall,           // the wall behind the table, above the panelling
    WallPanel,      // the wall's lower panelling
    Skirting,       // the skirting board and the rail over the panelling
    MoneyGreen,     // banknotes
    MoneyBand,      // the paper band around a banknote stack
    HandSkin,       // the tutorial hand
    HandCuff,       // the tutorial hand's sleeve
    Outline,        // dark cartoon outlines
    LabelPaper,     // the shipping label
    Ink,            // print on the label
    Metal,          // silver parts of products
    Black,          // caps and rubber
    Plastic,        // dark grey plastic: ear cushions, keyboards
    White,          // paper, pages, label bands
    Gloss,          // see-through white sheen on glass and screens
};
std::shared_ptr<Material> SurfaceMaterial(Surface surface);
