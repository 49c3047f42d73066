#pragma once
// Host error codes, command codes, callback types and the records the add-on
// exchanges with the host. Layouts are this stand-in's own; records the add-on
// does not read or write yet are declared only.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "host/api/GSRoot.hpp"
#include "host/api/IO.hpp"

// Host error codes, in the runs the host numbers them.
enum : GSErrCode {
    APIERR_GENERAL = static_cast<GSErrCode>(0x81060001),
    APIERR_MEMFULL,
    APIERR_CANCEL,

    APIERR_BADID = static_cast<GSErrCode>(0x81060065),
    APIERR_BADINDEX,
    APIERR_BADNAME,
    APIERR_BADPARS,
    APIERR_BADPOLY,
    APIERR_BADDATABASE,
    APIERR_BADWINDOW,
    APIERR_BADKEYCODE,
    APIERR_BADPLATFORMSIGN,
    APIERR_BADPLANE,
    APIERR_BADUSERID,
    APIERR_BADVALUE,
    APIERR_BADELEMENTTYPE,
    APIERR_IRREGULARPOLY,

    APIERR_NO3D = static_cast<GSErrCode>(0x810600C9),
    APIERR_NOMORE,
    APIERR_NOPLAN,
    APIERR_NOLIB,
    APIERR_NOLIBSECT,
    APIERR_NOSEL,
    APIERR_NOTEDITABLE,
    APIERR_NOTSUBTYPEOF,
    APIERR_NOTEQUALMAIN,
    APIERR_NOTEQUALREVISION,
    APIERR_NOTEAMWORKPROJECT,

    APIERR_NOUSERDATA = static_cast<GSErrCode>(0x810600DC),
    APIERR_MOREUSER,
    APIERR_LINKEXIST,
    APIERR_LINKNOTEXIST,
    APIERR_WINDEXIST,
    APIERR_WINDNOTEXIST,
    APIERR_UNDOEMPTY,
    APIERR_REFERENCEEXIST,

    APIERR_ATTREXIST = static_cast<GSErrCode>(0x8106012D),
    APIERR_DELETED,
    APIERR_LOCKEDLAY,
    APIERR_HIDDENLAY,
    APIERR_INVALFLOOR,
    APIERR_NOTMINE,
    APIERR_NOACCESSRIGHT,

    APIERR_MODULNOTINSTALLED = static_cast<GSErrCode>(0x81060191),
    APIERR_MODULCMDMINE,
    APIERR_MODULCMDNOTSUPPORTED,
    APIERR_MODULCMDVERSNOTSUPPORTED,
    APIERR_NOMODULEDATA,

    APIERR_PAROVERLAP = static_cast<GSErrCode>(0x810601F5),
    APIERR_PARMISSING,
    APIERR_PAROVERFLOW,
    APIERR_PARIMPLICIT,

    APIERR_RUNOVERLAP = static_cast<GSErrCode>(0x810601FE),
    APIERR_RUNMISSING,
    APIERR_RUNOVERFLOW,
    APIERR_RUNIMPLICIT,
    APIERR_RUNPROTECTED,

    APIERR_EOLOVERLAP = static_cast<GSErrCode>(0x81060208),
    APIERR_TABOVERLAP = static_cast<GSErrCode>(0x81060212),

    APIERR_NOTINIT = static_cast<GSErrCode>(0x81060385),
    APIERR_NESTING,
    APIERR_NOTSUPPORTED,
    APIERR_REFUSEDCMD,
    APIERR_REFUSEDPAR,
    APIERR_READONLY,
    APIERR_SERVICEFAILED,

    APIERR_MISSINGCODE = static_cast<GSErrCode>(0x810603E9),
    APIERR_MISSINGDEF,
};

// Four-character command codes, spelled as text so no multi-character literal is needed.
constexpr std::uint32_t FourCharCode(const char (&code)[5]) {
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

enum API_DatabaseCommandID : std::uint32_t {
    APIDb_GetCurrentDatabaseID = FourCharCode("GDAT"),
    APIDb_ChangeCurrentDatabaseID = FourCharCode("CDAT"),
    // The element ID the host shows for an element (par1 the API_Guid, par2 a GS::UniString).
    APIDb_GetElementInfoStringID = FourCharCode("GEIS"),
};

enum API_EnvironmentID : std::uint32_t {
    APIEnv_IsSuspendGroupOnID = FourCharCode("ISSG"),
    APIEnv_GetLibrariesID = FourCharCode("GLIB"),
    APIEnv_SetLibrariesID = FourCharCode("SLIB"),
};

enum API_ToolCmdID : std::uint32_t {
    APITool_SuspendGroups = FourCharCode("SUSP"),
};

enum API_InterfaceCommandID : std::uint32_t {
    APIIo_GetPointID = FourCharCode("IPOI"),
    APIIo_CancelInputID = FourCharCode("INCA"),
    APIIo_InitProcessWindowID = FourCharCode("IPWD"),
    APIIo_SetNextProcessPhaseID = FourCharCode("SPRP"),
    APIIo_SetProcessValueID = FourCharCode("SPRV"),
    APIIo_CloseProcessWindowID = FourCharCode("CPWD"),
};

using API_AttributeIndex = Int32;

enum API_AttrTypeID : std::int16_t {
    API_ZombieAttrID = 0,
    API_FilltypeID = 4,
    API_MaterialID = 6,
};

enum API_MenuCodeID : std::int32_t { MenuCode_UserDef = 0 };

// Host records are plain data, zeroed before use (ZeroRecord).
template <typename T>
void ZeroRecord(T& record) {
    static_assert(std::is_trivially_copyable_v<T>, "host records are plain data");
    std::memset(&record, 0, sizeof record);
}

struct API_Guid {
    std::uint32_t time_low;
    std::uint16_t time_mid;
    std::uint16_t time_hi_and_version;
    std::uint8_t clock_seq_hi_and_reserved;
    std::uint8_t clock_seq_low;
    std::uint8_t node[6];
};

inline bool operator==(const API_Guid& a, const API_Guid& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool operator!=(const API_Guid& a, const API_Guid& b) { return !(a == b); }

struct API_RGBColor {
    double f_red, f_green, f_blue;
};

// The header every attribute record starts with. The host reads the name from, and
// writes it to, the string the name pointer points at.
struct API_Attr_Head {
    API_AttrTypeID typeID;
    API_AttributeIndex index;  // from 1; 0 = none yet (then the name identifies the attribute)
    std::int16_t flags;
    GS::UniString* uniStringNamePtr;
    API_Guid guid;
};

constexpr std::size_t API_TextureNameLength = 256;

struct API_Texture {
    std::int16_t status;
    double xSize, ySize;
    double rotAng;
    char16_t fileName[API_TextureNameLength + 1];  // 256 characters and a terminating zero
};

struct API_MaterialType {
    API_Attr_Head head;
    Int32 mtype;
    std::int16_t ambientPc, diffusePc, specularPc, transpPc, shine, transpAtt, emissionAtt;
    API_RGBColor surfaceRGB, specularRGB, emissionRGB;
    API_AttributeIndex ifill;  // the material's fill
    std::int16_t fillCol;
    API_Texture texture;
    std::uint8_t useMaterialSettings;  // a flag whose meaning is the host's; the add-on sets it to 1
};

enum API_FillSubtype : std::int16_t {
    APIFill_Vector = 0,
    APIFill_Symbol = 1,
    APIFill_Solid = 2,
    APIFill_Image = 6,
};

struct API_FilltypeType {
    API_Attr_Head head;
    API_FillSubtype subType;
    std::uint8_t bitPat[8];
    double hXSpac, hYSpac, hAngle;
    std::uint64_t hostExtra;  // a further value of the host's, carried unchanged
};

// Any attribute record; the header's type id says which member is meant.
union API_Attribute {
    API_Attr_Head header;
    API_MaterialType material;
    API_FilltypeType filltype;
};

// Definitions that come with an attribute: for fills, the hatch line items. The
// host allocates them (GetAttributeDefs) and frees them (DisposeAttributeDefs).
struct API_AttributeDefExt {
    std::vector<double>* fill_lineItems;
};

// One entry of the active library list ("GLIB" reads it, "SLIB" sets it).
struct API_LibraryInfo {
    IO::Location location;
    GS::UniString name;
    bool readOnly = false;
};

// The progress window: "IPWD" takes a title and the number of phases, "SPRP" a phase
// title and its maximum, "SPRV" the current value; "CPWD" closes it.
struct API_ProcessWindowPhase {
    GS::UniString title;
    Int32 maximum = 0;
};

// Folders of the operating system the add-on writes to.
enum API_SpecialFolderID { API_LocalApplicationDataFolder = 1 };

// Records the add-on passes through the function table; their layouts come with
// the features that read or write them.
enum API_ElemTypeID : std::int32_t;
struct API_Elem_Head;
struct API_Element;
struct API_ElementMemo;
struct API_ElemInfo3D;
struct API_Component3D;
struct API_LibPart;
struct API_AddParType;
struct API_MenuParams;

using APIMenuCommandProc = GSErrCode(const API_MenuParams* params);
using APIPaletteControlCallBackProc = GSErrCode(Int32 referenceID, Int32 messageID, bool* answer);
using APIProjectEventHandlerProc = GSErrCode(Int32 notificationID);
struct API_NotifyElementType;
using APIElementEventHandlerProc = GSErrCode(const API_NotifyElementType* elemType);
