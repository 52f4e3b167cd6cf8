// Written by platform/win32/generate_names.py; do not edit.
// Win32's constants as Host constants of our host's types, its declarations re-exported.
#pragma once

namespace Host::win32_macro {
constexpr auto BLACKNESS_v = BLACKNESS;
constexpr auto BM_CLICK_v = BM_CLICK;
constexpr auto BN_CLICKED_v = BN_CLICKED;
constexpr auto BS_OWNERDRAW_v = BS_OWNERDRAW;
constexpr auto BS_PUSHBUTTON_v = BS_PUSHBUTTON;
constexpr auto CLEARTYPE_QUALITY_v = CLEARTYPE_QUALITY;
constexpr auto CLIP_DEFAULT_PRECIS_v = CLIP_DEFAULT_PRECIS;
constexpr auto COLOR_BTNFACE_v = COLOR_BTNFACE;
constexpr auto CSIDL_LOCAL_APPDATA_v = CSIDL_LOCAL_APPDATA;
constexpr auto CS_DBLCLKS_v = CS_DBLCLKS;
constexpr auto CS_HREDRAW_v = CS_HREDRAW;
constexpr auto CS_VREDRAW_v = CS_VREDRAW;
constexpr auto DEFAULT_CHARSET_v = DEFAULT_CHARSET;
constexpr auto DEFAULT_PITCH_v = DEFAULT_PITCH;
constexpr auto DI_COMPAT_v = DI_COMPAT;
constexpr auto DI_NORMAL_v = DI_NORMAL;
constexpr auto DSTINVERT_v = DSTINVERT;
constexpr auto DT_CALCRECT_v = DT_CALCRECT;
constexpr auto DT_CENTER_v = DT_CENTER;
constexpr auto EM_LIMITTEXT_v = EM_LIMITTEXT;
constexpr auto EM_SETPASSWORDCHAR_v = EM_SETPASSWORDCHAR;
constexpr auto EM_SETREADONLY_v = EM_SETREADONLY;
constexpr auto EN_CHANGE_v = EN_CHANGE;
constexpr auto EN_KILLFOCUS_v = EN_KILLFOCUS;
constexpr auto EN_MAXTEXT_v = EN_MAXTEXT;
constexpr auto EN_SETFOCUS_v = EN_SETFOCUS;
constexpr auto EN_UPDATE_v = EN_UPDATE;
constexpr auto ERROR_ACCESS_DENIED_v = ERROR_ACCESS_DENIED;
constexpr auto ERROR_ALREADY_EXISTS_v = ERROR_ALREADY_EXISTS;
constexpr auto ERROR_BAD_FILE_TYPE_v = ERROR_BAD_FILE_TYPE;
constexpr auto ERROR_DISK_FULL_v = ERROR_DISK_FULL;
constexpr auto ERROR_FILE_NOT_FOUND_v = ERROR_FILE_NOT_FOUND;
constexpr auto ERROR_FILE_TOO_LARGE_v = ERROR_FILE_TOO_LARGE;
constexpr auto ERROR_LOCK_VIOLATION_v = ERROR_LOCK_VIOLATION;
constexpr auto ERROR_PATH_NOT_FOUND_v = ERROR_PATH_NOT_FOUND;
constexpr auto ERROR_WRITE_FAULT_v = ERROR_WRITE_FAULT;
constexpr auto ES_AUTOHSCROLL_v = ES_AUTOHSCROLL;
constexpr auto ES_AUTOVSCROLL_v = ES_AUTOVSCROLL;
constexpr auto ES_CENTER_v = ES_CENTER;
constexpr auto ES_LOWERCASE_v = ES_LOWERCASE;
constexpr auto ES_MULTILINE_v = ES_MULTILINE;
constexpr auto ES_NUMBER_v = ES_NUMBER;
constexpr auto ES_OEMCONVERT_v = ES_OEMCONVERT;
constexpr auto ES_READONLY_v = ES_READONLY;
constexpr auto ES_RIGHT_v = ES_RIGHT;
constexpr auto ES_UPPERCASE_v = ES_UPPERCASE;
constexpr auto ES_WANTRETURN_v = ES_WANTRETURN;
constexpr auto ETO_OPAQUE_v = ETO_OPAQUE;
constexpr auto FILE_ATTRIBUTE_DIRECTORY_v = FILE_ATTRIBUTE_DIRECTORY;
constexpr auto FIXED_PITCH_v = FIXED_PITCH;
constexpr auto FW_BOLD_v = FW_BOLD;
constexpr auto FW_NORMAL_v = FW_NORMAL;
constexpr auto GWLP_WNDPROC_v = GWLP_WNDPROC;
constexpr auto GWL_EXSTYLE_v = GWL_EXSTYLE;
constexpr auto GWL_STYLE_v = GWL_STYLE;
constexpr auto HOVER_DEFAULT_v = HOVER_DEFAULT;
constexpr auto HTCLIENT_v = HTCLIENT;
constexpr auto ICC_WIN95_CLASSES_v = ICC_WIN95_CLASSES;
constexpr auto ICON_SMALL_v = ICON_SMALL;
constexpr auto IMAGE_BITMAP_v = IMAGE_BITMAP;
constexpr auto INVALID_FILE_ATTRIBUTES_v = INVALID_FILE_ATTRIBUTES;
constexpr auto JOYERR_NOERROR_v = JOYERR_NOERROR;
constexpr auto JOYSTICKID1_v = JOYSTICKID1;
constexpr auto JOYSTICKID2_v = JOYSTICKID2;
constexpr auto JOY_BUTTON1_v = JOY_BUTTON1;
constexpr auto JOY_BUTTON8_v = JOY_BUTTON8;
constexpr auto LR_CREATEDIBSECTION_v = LR_CREATEDIBSECTION;
constexpr auto LR_LOADFROMFILE_v = LR_LOADFROMFILE;
constexpr auto MAX_PATH_v = MAX_PATH;
constexpr auto MB_ICONERROR_v = MB_ICONERROR;
constexpr auto MB_OK_v = MB_OK;
constexpr auto MB_TASKMODAL_v = MB_TASKMODAL;
constexpr auto MF_BYCOMMAND_v = MF_BYCOMMAND;
constexpr auto MF_CHECKED_v = MF_CHECKED;
constexpr auto MF_ENABLED_v = MF_ENABLED;
constexpr auto MF_GRAYED_v = MF_GRAYED;
constexpr auto MF_POPUP_v = MF_POPUP;
constexpr auto MF_STRING_v = MF_STRING;
constexpr auto MF_UNCHECKED_v = MF_UNCHECKED;
constexpr auto NOTSRCCOPY_v = NOTSRCCOPY;
constexpr auto NULL_BRUSH_v = NULL_BRUSH;
constexpr auto OBJ_BITMAP_v = OBJ_BITMAP;
constexpr auto ODS_DISABLED_v = ODS_DISABLED;
constexpr auto ODS_FOCUS_v = ODS_FOCUS;
constexpr auto ODS_SELECTED_v = ODS_SELECTED;
constexpr auto ODT_BUTTON_v = ODT_BUTTON;
constexpr auto OPAQUE_v = OPAQUE;
constexpr auto OUT_OUTLINE_PRECIS_v = OUT_OUTLINE_PRECIS;
constexpr auto PATCOPY_v = PATCOPY;
constexpr auto PM_NOREMOVE_v = PM_NOREMOVE;
constexpr auto PM_REMOVE_v = PM_REMOVE;
constexpr auto PS_NULL_v = PS_NULL;
constexpr auto PS_SOLID_v = PS_SOLID;
constexpr auto RDW_FRAME_v = RDW_FRAME;
constexpr auto RDW_INVALIDATE_v = RDW_INVALIDATE;
constexpr auto SC_KEYMENU_v = SC_KEYMENU;
constexpr auto SM_CXFRAME_v = SM_CXFRAME;
constexpr auto SM_CXSCREEN_v = SM_CXSCREEN;
constexpr auto SM_CYCAPTION_v = SM_CYCAPTION;
constexpr auto SM_CYFRAME_v = SM_CYFRAME;
constexpr auto SM_CYMENU_v = SM_CYMENU;
constexpr auto SM_CYSCREEN_v = SM_CYSCREEN;
constexpr auto SND_ASYNC_v = SND_ASYNC;
constexpr auto SND_NODEFAULT_v = SND_NODEFAULT;
constexpr auto SND_RESOURCE_v = SND_RESOURCE;
constexpr auto SRCAND_v = SRCAND;
constexpr auto SRCCOPY_v = SRCCOPY;
constexpr auto SRCINVERT_v = SRCINVERT;
constexpr auto SRCPAINT_v = SRCPAINT;
constexpr auto SS_CENTER_v = SS_CENTER;
constexpr auto SS_NOTIFY_v = SS_NOTIFY;
constexpr auto SS_RIGHT_v = SS_RIGHT;
constexpr auto SWP_FRAMECHANGED_v = SWP_FRAMECHANGED;
constexpr auto SWP_NOACTIVATE_v = SWP_NOACTIVATE;
constexpr auto SWP_NOMOVE_v = SWP_NOMOVE;
constexpr auto SWP_NOSIZE_v = SWP_NOSIZE;
constexpr auto SWP_NOZORDER_v = SWP_NOZORDER;
constexpr auto SW_HIDE_v = SW_HIDE;
constexpr auto SW_SHOW_v = SW_SHOW;
constexpr auto SW_SHOWNA_v = SW_SHOWNA;
constexpr auto TME_HOVER_v = TME_HOVER;
constexpr auto TME_LEAVE_v = TME_LEAVE;
constexpr auto TRANSPARENT_v = TRANSPARENT;
constexpr auto TTF_SUBCLASS_v = TTF_SUBCLASS;
constexpr auto TTM_ADDTOOLW_v = TTM_ADDTOOLW;
constexpr auto TTM_NEWTOOLRECTW_v = TTM_NEWTOOLRECTW;
constexpr auto TTM_UPDATETIPTEXTW_v = TTM_UPDATETIPTEXTW;
constexpr auto TTS_ALWAYSTIP_v = TTS_ALWAYSTIP;
constexpr auto TTS_NOPREFIX_v = TTS_NOPREFIX;
constexpr auto VK_CONTROL_v = VK_CONTROL;
constexpr auto VK_MENU_v = VK_MENU;
constexpr auto VK_SHIFT_v = VK_SHIFT;
constexpr auto VK_TAB_v = VK_TAB;
constexpr auto WHITENESS_v = WHITENESS;
constexpr auto WM_ACTIVATE_v = WM_ACTIVATE;
constexpr auto WM_CANCELMODE_v = WM_CANCELMODE;
constexpr auto WM_CAPTURECHANGED_v = WM_CAPTURECHANGED;
constexpr auto WM_CHAR_v = WM_CHAR;
constexpr auto WM_CLOSE_v = WM_CLOSE;
constexpr auto WM_COMMAND_v = WM_COMMAND;
constexpr auto WM_CREATE_v = WM_CREATE;
constexpr auto WM_CTLCOLORBTN_v = WM_CTLCOLORBTN;
constexpr auto WM_CTLCOLOREDIT_v = WM_CTLCOLOREDIT;
constexpr auto WM_CTLCOLORSTATIC_v = WM_CTLCOLORSTATIC;
constexpr auto WM_DESTROY_v = WM_DESTROY;
constexpr auto WM_DRAWITEM_v = WM_DRAWITEM;
constexpr auto WM_ENABLE_v = WM_ENABLE;
constexpr auto WM_ENTERMENULOOP_v = WM_ENTERMENULOOP;
constexpr auto WM_ERASEBKGND_v = WM_ERASEBKGND;
constexpr auto WM_EXITMENULOOP_v = WM_EXITMENULOOP;
constexpr auto WM_GETDLGCODE_v = WM_GETDLGCODE;
constexpr auto WM_GETFONT_v = WM_GETFONT;
constexpr auto WM_GETICON_v = WM_GETICON;
constexpr auto WM_GETTEXT_v = WM_GETTEXT;
constexpr auto WM_GETTEXTLENGTH_v = WM_GETTEXTLENGTH;
constexpr auto WM_HOTKEY_v = WM_HOTKEY;
constexpr auto WM_INITMENUPOPUP_v = WM_INITMENUPOPUP;
constexpr auto WM_KEYDOWN_v = WM_KEYDOWN;
constexpr auto WM_KEYUP_v = WM_KEYUP;
constexpr auto WM_KILLFOCUS_v = WM_KILLFOCUS;
constexpr auto WM_LBUTTONDBLCLK_v = WM_LBUTTONDBLCLK;
constexpr auto WM_LBUTTONDOWN_v = WM_LBUTTONDOWN;
constexpr auto WM_LBUTTONUP_v = WM_LBUTTONUP;
constexpr auto WM_MOUSEACTIVATE_v = WM_MOUSEACTIVATE;
constexpr auto WM_MOUSEHOVER_v = WM_MOUSEHOVER;
constexpr auto WM_MOUSELEAVE_v = WM_MOUSELEAVE;
constexpr auto WM_MOUSEMOVE_v = WM_MOUSEMOVE;
constexpr auto WM_MOVE_v = WM_MOVE;
constexpr auto WM_NCCREATE_v = WM_NCCREATE;
constexpr auto WM_NCDESTROY_v = WM_NCDESTROY;
constexpr auto WM_NOTIFY_v = WM_NOTIFY;
constexpr auto WM_PAINT_v = WM_PAINT;
constexpr auto WM_RBUTTONDBLCLK_v = WM_RBUTTONDBLCLK;
constexpr auto WM_RBUTTONDOWN_v = WM_RBUTTONDOWN;
constexpr auto WM_RBUTTONUP_v = WM_RBUTTONUP;
constexpr auto WM_SETCURSOR_v = WM_SETCURSOR;
constexpr auto WM_SETFOCUS_v = WM_SETFOCUS;
constexpr auto WM_SETFONT_v = WM_SETFONT;
constexpr auto WM_SETICON_v = WM_SETICON;
constexpr auto WM_SETTEXT_v = WM_SETTEXT;
constexpr auto WM_SHOWWINDOW_v = WM_SHOWWINDOW;
constexpr auto WM_SIZE_v = WM_SIZE;
constexpr auto WM_SYSCOMMAND_v = WM_SYSCOMMAND;
constexpr auto WM_TIMER_v = WM_TIMER;
constexpr auto WM_USER_v = WM_USER;
constexpr auto WS_BORDER_v = WS_BORDER;
constexpr auto WS_CAPTION_v = WS_CAPTION;
constexpr auto WS_CHILD_v = WS_CHILD;
constexpr auto WS_DISABLED_v = WS_DISABLED;
constexpr auto WS_EX_CLIENTEDGE_v = WS_EX_CLIENTEDGE;
constexpr auto WS_EX_DLGMODALFRAME_v = WS_EX_DLGMODALFRAME;
constexpr auto WS_EX_TOOLWINDOW_v = WS_EX_TOOLWINDOW;
constexpr auto WS_EX_TOPMOST_v = WS_EX_TOPMOST;
constexpr auto WS_HSCROLL_v = WS_HSCROLL;
constexpr auto WS_MAXIMIZEBOX_v = WS_MAXIMIZEBOX;
constexpr auto WS_MINIMIZEBOX_v = WS_MINIMIZEBOX;
constexpr auto WS_OVERLAPPEDWINDOW_v = WS_OVERLAPPEDWINDOW;
constexpr auto WS_POPUP_v = WS_POPUP;
constexpr auto WS_SYSMENU_v = WS_SYSMENU;
constexpr auto WS_TABSTOP_v = WS_TABSTOP;
constexpr auto WS_THICKFRAME_v = WS_THICKFRAME;
constexpr auto WS_VISIBLE_v = WS_VISIBLE;
constexpr auto WS_VSCROLL_v = WS_VSCROLL;
}  // namespace Host::win32_macro

#undef BLACKNESS
#undef BM_CLICK
#undef BN_CLICKED
#undef BS_OWNERDRAW
#undef BS_PUSHBUTTON
#undef CLEARTYPE_QUALITY
#undef CLIP_DEFAULT_PRECIS
#undef COLOR_BTNFACE
#undef CSIDL_LOCAL_APPDATA
#undef CS_DBLCLKS
#undef CS_HREDRAW
#undef CS_VREDRAW
#undef DEFAULT_CHARSET
#undef DEFAULT_PITCH
#undef DI_COMPAT
#undef DI_NORMAL
#undef DSTINVERT
#undef DT_CALCRECT
#undef DT_CENTER
#undef EM_LIMITTEXT
#undef EM_SETPASSWORDCHAR
#undef EM_SETREADONLY
#undef EN_CHANGE
#undef EN_KILLFOCUS
#undef EN_MAXTEXT
#undef EN_SETFOCUS
#undef EN_UPDATE
#undef ERROR_ACCESS_DENIED
#undef ERROR_ALREADY_EXISTS
#undef ERROR_BAD_FILE_TYPE
#undef ERROR_DISK_FULL
#undef ERROR_FILE_NOT_FOUND
#undef ERROR_FILE_TOO_LARGE
#undef ERROR_LOCK_VIOLATION
#undef ERROR_PATH_NOT_FOUND
#undef ERROR_WRITE_FAULT
#undef ES_AUTOHSCROLL
#undef ES_AUTOVSCROLL
#undef ES_CENTER
#undef ES_LOWERCASE
#undef ES_MULTILINE
#undef ES_NUMBER
#undef ES_OEMCONVERT
#undef ES_READONLY
#undef ES_RIGHT
#undef ES_UPPERCASE
#undef ES_WANTRETURN
#undef ETO_OPAQUE
#undef FILE_ATTRIBUTE_DIRECTORY
#undef FIXED_PITCH
#undef FW_BOLD
#undef FW_NORMAL
#undef GWLP_WNDPROC
#undef GWL_EXSTYLE
#undef GWL_STYLE
#undef HOVER_DEFAULT
#undef HTCLIENT
#undef ICC_WIN95_CLASSES
#undef ICON_SMALL
#undef IMAGE_BITMAP
#undef INVALID_FILE_ATTRIBUTES
#undef JOYERR_NOERROR
#undef JOYSTICKID1
#undef JOYSTICKID2
#undef JOY_BUTTON1
#undef JOY_BUTTON8
#undef LR_CREATEDIBSECTION
#undef LR_LOADFROMFILE
#undef MAX_PATH
#undef MB_ICONERROR
#undef MB_OK
#undef MB_TASKMODAL
#undef MF_BYCOMMAND
#undef MF_CHECKED
#undef MF_ENABLED
#undef MF_GRAYED
#undef MF_POPUP
#undef MF_STRING
#undef MF_UNCHECKED
#undef NOTSRCCOPY
#undef NULL_BRUSH
#undef OBJ_BITMAP
#undef ODS_DISABLED
#undef ODS_FOCUS
#undef ODS_SELECTED
#undef ODT_BUTTON
#undef OPAQUE
#undef OUT_OUTLINE_PRECIS
#undef PATCOPY
#undef PM_NOREMOVE
#undef PM_REMOVE
#undef PS_NULL
#undef PS_SOLID
#undef RDW_FRAME
#undef RDW_INVALIDATE
#undef SC_KEYMENU
#undef SM_CXFRAME
#undef SM_CXSCREEN
#undef SM_CYCAPTION
#undef SM_CYFRAME
#undef SM_CYMENU
#undef SM_CYSCREEN
#undef SND_ASYNC
#undef SND_NODEFAULT
#undef SND_RESOURCE
#undef SRCAND
#undef SRCCOPY
#undef SRCINVERT
#undef SRCPAINT
#undef SS_CENTER
#undef SS_NOTIFY
#undef SS_RIGHT
#undef SWP_FRAMECHANGED
#undef SWP_NOACTIVATE
#undef SWP_NOMOVE
#undef SWP_NOSIZE
#undef SWP_NOZORDER
#undef SW_HIDE
#undef SW_SHOW
#undef SW_SHOWNA
#undef TME_HOVER
#undef TME_LEAVE
#undef TRANSPARENT
#undef TTF_SUBCLASS
#undef TTM_ADDTOOLW
#undef TTM_NEWTOOLRECTW
#undef TTM_UPDATETIPTEXTW
#undef TTS_ALWAYSTIP
#undef TTS_NOPREFIX
#undef VK_CONTROL
#undef VK_MENU
#undef VK_SHIFT
#undef VK_TAB
#undef WHITENESS
#undef WM_ACTIVATE
#undef WM_CANCELMODE
#undef WM_CAPTURECHANGED
#undef WM_CHAR
#undef WM_CLOSE
#undef WM_COMMAND
#undef WM_CREATE
#undef WM_CTLCOLORBTN
#undef WM_CTLCOLOREDIT
#undef WM_CTLCOLORSTATIC
#undef WM_DESTROY
#undef WM_DRAWITEM
#undef WM_ENABLE
#undef WM_ENTERMENULOOP
#undef WM_ERASEBKGND
#undef WM_EXITMENULOOP
#undef WM_GETDLGCODE
#undef WM_GETFONT
#undef WM_GETICON
#undef WM_GETTEXT
#undef WM_GETTEXTLENGTH
#undef WM_HOTKEY
#undef WM_INITMENUPOPUP
#undef WM_KEYDOWN
#undef WM_KEYUP
#undef WM_KILLFOCUS
#undef WM_LBUTTONDBLCLK
#undef WM_LBUTTONDOWN
#undef WM_LBUTTONUP
#undef WM_MOUSEACTIVATE
#undef WM_MOUSEHOVER
#undef WM_MOUSELEAVE
#undef WM_MOUSEMOVE
#undef WM_MOVE
#undef WM_NCCREATE
#undef WM_NCDESTROY
#undef WM_NOTIFY
#undef WM_PAINT
#undef WM_RBUTTONDBLCLK
#undef WM_RBUTTONDOWN
#undef WM_RBUTTONUP
#undef WM_SETCURSOR
#undef WM_SETFOCUS
#undef WM_SETFONT
#undef WM_SETICON
#undef WM_SETTEXT
#undef WM_SHOWWINDOW
#undef WM_SIZE
#undef WM_SYSCOMMAND
#undef WM_TIMER
#undef WM_USER
#undef WS_BORDER
#undef WS_CAPTION
#undef WS_CHILD
#undef WS_DISABLED
#undef WS_EX_CLIENTEDGE
#undef WS_EX_DLGMODALFRAME
#undef WS_EX_TOOLWINDOW
#undef WS_EX_TOPMOST
#undef WS_HSCROLL
#undef WS_MAXIMIZEBOX
#undef WS_MINIMIZEBOX
#undef WS_OVERLAPPEDWINDOW
#undef WS_POPUP
#undef WS_SYSMENU
#undef WS_TABSTOP
#undef WS_THICKFRAME
#undef WS_VISIBLE
#undef WS_VSCROLL

namespace Host {

constexpr DWORD BLACKNESS = static_cast<DWORD>(win32_macro::BLACKNESS_v);
constexpr UINT BM_CLICK = static_cast<UINT>(win32_macro::BM_CLICK_v);
constexpr WORD BN_CLICKED = static_cast<WORD>(win32_macro::BN_CLICKED_v);
constexpr DWORD BS_OWNERDRAW = static_cast<DWORD>(win32_macro::BS_OWNERDRAW_v);
constexpr DWORD BS_PUSHBUTTON = static_cast<DWORD>(win32_macro::BS_PUSHBUTTON_v);
constexpr DWORD CLEARTYPE_QUALITY = static_cast<DWORD>(win32_macro::CLEARTYPE_QUALITY_v);
constexpr DWORD CLIP_DEFAULT_PRECIS = static_cast<DWORD>(win32_macro::CLIP_DEFAULT_PRECIS_v);
constexpr int COLOR_BTNFACE = static_cast<int>(win32_macro::COLOR_BTNFACE_v);
constexpr int CSIDL_LOCAL_APPDATA = static_cast<int>(win32_macro::CSIDL_LOCAL_APPDATA_v);
constexpr UINT CS_DBLCLKS = static_cast<UINT>(win32_macro::CS_DBLCLKS_v);
constexpr UINT CS_HREDRAW = static_cast<UINT>(win32_macro::CS_HREDRAW_v);
constexpr UINT CS_VREDRAW = static_cast<UINT>(win32_macro::CS_VREDRAW_v);
constexpr DWORD DEFAULT_CHARSET = static_cast<DWORD>(win32_macro::DEFAULT_CHARSET_v);
constexpr DWORD DEFAULT_PITCH = static_cast<DWORD>(win32_macro::DEFAULT_PITCH_v);
constexpr UINT DI_COMPAT = static_cast<UINT>(win32_macro::DI_COMPAT_v);
constexpr UINT DI_NORMAL = static_cast<UINT>(win32_macro::DI_NORMAL_v);
constexpr DWORD DSTINVERT = static_cast<DWORD>(win32_macro::DSTINVERT_v);
constexpr UINT DT_CALCRECT = static_cast<UINT>(win32_macro::DT_CALCRECT_v);
constexpr UINT DT_CENTER = static_cast<UINT>(win32_macro::DT_CENTER_v);
constexpr UINT EM_LIMITTEXT = static_cast<UINT>(win32_macro::EM_LIMITTEXT_v);
constexpr UINT EM_SETPASSWORDCHAR = static_cast<UINT>(win32_macro::EM_SETPASSWORDCHAR_v);
constexpr UINT EM_SETREADONLY = static_cast<UINT>(win32_macro::EM_SETREADONLY_v);
constexpr WORD EN_CHANGE = static_cast<WORD>(win32_macro::EN_CHANGE_v);
constexpr WORD EN_KILLFOCUS = static_cast<WORD>(win32_macro::EN_KILLFOCUS_v);
constexpr WORD EN_MAXTEXT = static_cast<WORD>(win32_macro::EN_MAXTEXT_v);
constexpr WORD EN_SETFOCUS = static_cast<WORD>(win32_macro::EN_SETFOCUS_v);
constexpr WORD EN_UPDATE = static_cast<WORD>(win32_macro::EN_UPDATE_v);
constexpr DWORD ERROR_ACCESS_DENIED = static_cast<DWORD>(win32_macro::ERROR_ACCESS_DENIED_v);
constexpr DWORD ERROR_ALREADY_EXISTS = static_cast<DWORD>(win32_macro::ERROR_ALREADY_EXISTS_v);
constexpr DWORD ERROR_BAD_FILE_TYPE = static_cast<DWORD>(win32_macro::ERROR_BAD_FILE_TYPE_v);
constexpr DWORD ERROR_DISK_FULL = static_cast<DWORD>(win32_macro::ERROR_DISK_FULL_v);
constexpr DWORD ERROR_FILE_NOT_FOUND = static_cast<DWORD>(win32_macro::ERROR_FILE_NOT_FOUND_v);
constexpr DWORD ERROR_FILE_TOO_LARGE = static_cast<DWORD>(win32_macro::ERROR_FILE_TOO_LARGE_v);
constexpr DWORD ERROR_LOCK_VIOLATION = static_cast<DWORD>(win32_macro::ERROR_LOCK_VIOLATION_v);
constexpr DWORD ERROR_PATH_NOT_FOUND = static_cast<DWORD>(win32_macro::ERROR_PATH_NOT_FOUND_v);
constexpr DWORD ERROR_WRITE_FAULT = static_cast<DWORD>(win32_macro::ERROR_WRITE_FAULT_v);
constexpr DWORD ES_AUTOHSCROLL = static_cast<DWORD>(win32_macro::ES_AUTOHSCROLL_v);
constexpr DWORD ES_AUTOVSCROLL = static_cast<DWORD>(win32_macro::ES_AUTOVSCROLL_v);
constexpr DWORD ES_CENTER = static_cast<DWORD>(win32_macro::ES_CENTER_v);
constexpr DWORD ES_LOWERCASE = static_cast<DWORD>(win32_macro::ES_LOWERCASE_v);
constexpr DWORD ES_MULTILINE = static_cast<DWORD>(win32_macro::ES_MULTILINE_v);
constexpr DWORD ES_NUMBER = static_cast<DWORD>(win32_macro::ES_NUMBER_v);
constexpr DWORD ES_OEMCONVERT = static_cast<DWORD>(win32_macro::ES_OEMCONVERT_v);
constexpr DWORD ES_READONLY = static_cast<DWORD>(win32_macro::ES_READONLY_v);
constexpr DWORD ES_RIGHT = static_cast<DWORD>(win32_macro::ES_RIGHT_v);
constexpr DWORD ES_UPPERCASE = static_cast<DWORD>(win32_macro::ES_UPPERCASE_v);
constexpr DWORD ES_WANTRETURN = static_cast<DWORD>(win32_macro::ES_WANTRETURN_v);
constexpr UINT ETO_OPAQUE = static_cast<UINT>(win32_macro::ETO_OPAQUE_v);
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = static_cast<DWORD>(win32_macro::FILE_ATTRIBUTE_DIRECTORY_v);
constexpr DWORD FIXED_PITCH = static_cast<DWORD>(win32_macro::FIXED_PITCH_v);
constexpr int FW_BOLD = static_cast<int>(win32_macro::FW_BOLD_v);
constexpr int FW_NORMAL = static_cast<int>(win32_macro::FW_NORMAL_v);
constexpr int GWLP_WNDPROC = static_cast<int>(win32_macro::GWLP_WNDPROC_v);
constexpr int GWL_EXSTYLE = static_cast<int>(win32_macro::GWL_EXSTYLE_v);
constexpr int GWL_STYLE = static_cast<int>(win32_macro::GWL_STYLE_v);
constexpr DWORD HOVER_DEFAULT = static_cast<DWORD>(win32_macro::HOVER_DEFAULT_v);
constexpr int HTCLIENT = static_cast<int>(win32_macro::HTCLIENT_v);
constexpr DWORD ICC_WIN95_CLASSES = static_cast<DWORD>(win32_macro::ICC_WIN95_CLASSES_v);
constexpr WPARAM ICON_SMALL = static_cast<WPARAM>(win32_macro::ICON_SMALL_v);
constexpr UINT IMAGE_BITMAP = static_cast<UINT>(win32_macro::IMAGE_BITMAP_v);
constexpr DWORD INVALID_FILE_ATTRIBUTES = static_cast<DWORD>(win32_macro::INVALID_FILE_ATTRIBUTES_v);
constexpr MMRESULT JOYERR_NOERROR = static_cast<MMRESULT>(win32_macro::JOYERR_NOERROR_v);
constexpr UINT JOYSTICKID1 = static_cast<UINT>(win32_macro::JOYSTICKID1_v);
constexpr UINT JOYSTICKID2 = static_cast<UINT>(win32_macro::JOYSTICKID2_v);
constexpr UINT JOY_BUTTON1 = static_cast<UINT>(win32_macro::JOY_BUTTON1_v);
constexpr UINT JOY_BUTTON8 = static_cast<UINT>(win32_macro::JOY_BUTTON8_v);
constexpr UINT LR_CREATEDIBSECTION = static_cast<UINT>(win32_macro::LR_CREATEDIBSECTION_v);
constexpr UINT LR_LOADFROMFILE = static_cast<UINT>(win32_macro::LR_LOADFROMFILE_v);
constexpr std::size_t MAX_PATH = static_cast<std::size_t>(win32_macro::MAX_PATH_v);
constexpr UINT MB_ICONERROR = static_cast<UINT>(win32_macro::MB_ICONERROR_v);
constexpr UINT MB_OK = static_cast<UINT>(win32_macro::MB_OK_v);
constexpr UINT MB_TASKMODAL = static_cast<UINT>(win32_macro::MB_TASKMODAL_v);
constexpr UINT MF_BYCOMMAND = static_cast<UINT>(win32_macro::MF_BYCOMMAND_v);
constexpr UINT MF_CHECKED = static_cast<UINT>(win32_macro::MF_CHECKED_v);
constexpr UINT MF_ENABLED = static_cast<UINT>(win32_macro::MF_ENABLED_v);
constexpr UINT MF_GRAYED = static_cast<UINT>(win32_macro::MF_GRAYED_v);
constexpr UINT MF_POPUP = static_cast<UINT>(win32_macro::MF_POPUP_v);
constexpr UINT MF_STRING = static_cast<UINT>(win32_macro::MF_STRING_v);
constexpr UINT MF_UNCHECKED = static_cast<UINT>(win32_macro::MF_UNCHECKED_v);
constexpr DWORD NOTSRCCOPY = static_cast<DWORD>(win32_macro::NOTSRCCOPY_v);
constexpr int NULL_BRUSH = static_cast<int>(win32_macro::NULL_BRUSH_v);
constexpr UINT OBJ_BITMAP = static_cast<UINT>(win32_macro::OBJ_BITMAP_v);
constexpr UINT ODS_DISABLED = static_cast<UINT>(win32_macro::ODS_DISABLED_v);
constexpr UINT ODS_FOCUS = static_cast<UINT>(win32_macro::ODS_FOCUS_v);
constexpr UINT ODS_SELECTED = static_cast<UINT>(win32_macro::ODS_SELECTED_v);
constexpr UINT ODT_BUTTON = static_cast<UINT>(win32_macro::ODT_BUTTON_v);
constexpr int OPAQUE = static_cast<int>(win32_macro::OPAQUE_v);
constexpr DWORD OUT_OUTLINE_PRECIS = static_cast<DWORD>(win32_macro::OUT_OUTLINE_PRECIS_v);
constexpr DWORD PATCOPY = static_cast<DWORD>(win32_macro::PATCOPY_v);
constexpr UINT PM_NOREMOVE = static_cast<UINT>(win32_macro::PM_NOREMOVE_v);
constexpr UINT PM_REMOVE = static_cast<UINT>(win32_macro::PM_REMOVE_v);
constexpr int PS_NULL = static_cast<int>(win32_macro::PS_NULL_v);
constexpr int PS_SOLID = static_cast<int>(win32_macro::PS_SOLID_v);
constexpr UINT RDW_FRAME = static_cast<UINT>(win32_macro::RDW_FRAME_v);
constexpr UINT RDW_INVALIDATE = static_cast<UINT>(win32_macro::RDW_INVALIDATE_v);
constexpr WPARAM SC_KEYMENU = static_cast<WPARAM>(win32_macro::SC_KEYMENU_v);
constexpr int SM_CXFRAME = static_cast<int>(win32_macro::SM_CXFRAME_v);
constexpr int SM_CXSCREEN = static_cast<int>(win32_macro::SM_CXSCREEN_v);
constexpr int SM_CYCAPTION = static_cast<int>(win32_macro::SM_CYCAPTION_v);
constexpr int SM_CYFRAME = static_cast<int>(win32_macro::SM_CYFRAME_v);
constexpr int SM_CYMENU = static_cast<int>(win32_macro::SM_CYMENU_v);
constexpr int SM_CYSCREEN = static_cast<int>(win32_macro::SM_CYSCREEN_v);
constexpr DWORD SND_ASYNC = static_cast<DWORD>(win32_macro::SND_ASYNC_v);
constexpr DWORD SND_NODEFAULT = static_cast<DWORD>(win32_macro::SND_NODEFAULT_v);
constexpr DWORD SND_RESOURCE = static_cast<DWORD>(win32_macro::SND_RESOURCE_v);
constexpr DWORD SRCAND = static_cast<DWORD>(win32_macro::SRCAND_v);
constexpr DWORD SRCCOPY = static_cast<DWORD>(win32_macro::SRCCOPY_v);
constexpr DWORD SRCINVERT = static_cast<DWORD>(win32_macro::SRCINVERT_v);
constexpr DWORD SRCPAINT = static_cast<DWORD>(win32_macro::SRCPAINT_v);
constexpr DWORD SS_CENTER = static_cast<DWORD>(win32_macro::SS_CENTER_v);
constexpr DWORD SS_NOTIFY = static_cast<DWORD>(win32_macro::SS_NOTIFY_v);
constexpr DWORD SS_RIGHT = static_cast<DWORD>(win32_macro::SS_RIGHT_v);
constexpr UINT SWP_FRAMECHANGED = static_cast<UINT>(win32_macro::SWP_FRAMECHANGED_v);
constexpr UINT SWP_NOACTIVATE = static_cast<UINT>(win32_macro::SWP_NOACTIVATE_v);
constexpr UINT SWP_NOMOVE = static_cast<UINT>(win32_macro::SWP_NOMOVE_v);
constexpr UINT SWP_NOSIZE = static_cast<UINT>(win32_macro::SWP_NOSIZE_v);
constexpr UINT SWP_NOZORDER = static_cast<UINT>(win32_macro::SWP_NOZORDER_v);
constexpr int SW_HIDE = static_cast<int>(win32_macro::SW_HIDE_v);
constexpr int SW_SHOW = static_cast<int>(win32_macro::SW_SHOW_v);
constexpr int SW_SHOWNA = static_cast<int>(win32_macro::SW_SHOWNA_v);
constexpr DWORD TME_HOVER = static_cast<DWORD>(win32_macro::TME_HOVER_v);
constexpr DWORD TME_LEAVE = static_cast<DWORD>(win32_macro::TME_LEAVE_v);
constexpr int TRANSPARENT = static_cast<int>(win32_macro::TRANSPARENT_v);
constexpr UINT TTF_SUBCLASS = static_cast<UINT>(win32_macro::TTF_SUBCLASS_v);
constexpr UINT TTM_ADDTOOLW = static_cast<UINT>(win32_macro::TTM_ADDTOOLW_v);
constexpr UINT TTM_NEWTOOLRECTW = static_cast<UINT>(win32_macro::TTM_NEWTOOLRECTW_v);
constexpr UINT TTM_UPDATETIPTEXTW = static_cast<UINT>(win32_macro::TTM_UPDATETIPTEXTW_v);
constexpr DWORD TTS_ALWAYSTIP = static_cast<DWORD>(win32_macro::TTS_ALWAYSTIP_v);
constexpr DWORD TTS_NOPREFIX = static_cast<DWORD>(win32_macro::TTS_NOPREFIX_v);
constexpr int VK_CONTROL = static_cast<int>(win32_macro::VK_CONTROL_v);
constexpr int VK_MENU = static_cast<int>(win32_macro::VK_MENU_v);
constexpr int VK_SHIFT = static_cast<int>(win32_macro::VK_SHIFT_v);
constexpr int VK_TAB = static_cast<int>(win32_macro::VK_TAB_v);
constexpr DWORD WHITENESS = static_cast<DWORD>(win32_macro::WHITENESS_v);
constexpr UINT WM_ACTIVATE = static_cast<UINT>(win32_macro::WM_ACTIVATE_v);
constexpr UINT WM_CANCELMODE = static_cast<UINT>(win32_macro::WM_CANCELMODE_v);
constexpr UINT WM_CAPTURECHANGED = static_cast<UINT>(win32_macro::WM_CAPTURECHANGED_v);
constexpr UINT WM_CHAR = static_cast<UINT>(win32_macro::WM_CHAR_v);
constexpr UINT WM_CLOSE = static_cast<UINT>(win32_macro::WM_CLOSE_v);
constexpr UINT WM_COMMAND = static_cast<UINT>(win32_macro::WM_COMMAND_v);
constexpr UINT WM_CREATE = static_cast<UINT>(win32_macro::WM_CREATE_v);
constexpr UINT WM_CTLCOLORBTN = static_cast<UINT>(win32_macro::WM_CTLCOLORBTN_v);
constexpr UINT WM_CTLCOLOREDIT = static_cast<UINT>(win32_macro::WM_CTLCOLOREDIT_v);
constexpr UINT WM_CTLCOLORSTATIC = static_cast<UINT>(win32_macro::WM_CTLCOLORSTATIC_v);
constexpr UINT WM_DESTROY = static_cast<UINT>(win32_macro::WM_DESTROY_v);
constexpr UINT WM_DRAWITEM = static_cast<UINT>(win32_macro::WM_DRAWITEM_v);
constexpr UINT WM_ENABLE = static_cast<UINT>(win32_macro::WM_ENABLE_v);
constexpr UINT WM_ENTERMENULOOP = static_cast<UINT>(win32_macro::WM_ENTERMENULOOP_v);
constexpr UINT WM_ERASEBKGND = static_cast<UINT>(win32_macro::WM_ERASEBKGND_v);
constexpr UINT WM_EXITMENULOOP = static_cast<UINT>(win32_macro::WM_EXITMENULOOP_v);
constexpr UINT WM_GETDLGCODE = static_cast<UINT>(win32_macro::WM_GETDLGCODE_v);
constexpr UINT WM_GETFONT = static_cast<UINT>(win32_macro::WM_GETFONT_v);
constexpr UINT WM_GETICON = static_cast<UINT>(win32_macro::WM_GETICON_v);
constexpr UINT WM_GETTEXT = static_cast<UINT>(win32_macro::WM_GETTEXT_v);
constexpr UINT WM_GETTEXTLENGTH = static_cast<UINT>(win32_macro::WM_GETTEXTLENGTH_v);
constexpr UINT WM_HOTKEY = static_cast<UINT>(win32_macro::WM_HOTKEY_v);
constexpr UINT WM_INITMENUPOPUP = static_cast<UINT>(win32_macro::WM_INITMENUPOPUP_v);
constexpr UINT WM_KEYDOWN = static_cast<UINT>(win32_macro::WM_KEYDOWN_v);
constexpr UINT WM_KEYUP = static_cast<UINT>(win32_macro::WM_KEYUP_v);
constexpr UINT WM_KILLFOCUS = static_cast<UINT>(win32_macro::WM_KILLFOCUS_v);
constexpr UINT WM_LBUTTONDBLCLK = static_cast<UINT>(win32_macro::WM_LBUTTONDBLCLK_v);
constexpr UINT WM_LBUTTONDOWN = static_cast<UINT>(win32_macro::WM_LBUTTONDOWN_v);
constexpr UINT WM_LBUTTONUP = static_cast<UINT>(win32_macro::WM_LBUTTONUP_v);
constexpr UINT WM_MOUSEACTIVATE = static_cast<UINT>(win32_macro::WM_MOUSEACTIVATE_v);
constexpr UINT WM_MOUSEHOVER = static_cast<UINT>(win32_macro::WM_MOUSEHOVER_v);
constexpr UINT WM_MOUSELEAVE = static_cast<UINT>(win32_macro::WM_MOUSELEAVE_v);
constexpr UINT WM_MOUSEMOVE = static_cast<UINT>(win32_macro::WM_MOUSEMOVE_v);
constexpr UINT WM_MOVE = static_cast<UINT>(win32_macro::WM_MOVE_v);
constexpr UINT WM_NCCREATE = static_cast<UINT>(win32_macro::WM_NCCREATE_v);
constexpr UINT WM_NCDESTROY = static_cast<UINT>(win32_macro::WM_NCDESTROY_v);
constexpr UINT WM_NOTIFY = static_cast<UINT>(win32_macro::WM_NOTIFY_v);
constexpr UINT WM_PAINT = static_cast<UINT>(win32_macro::WM_PAINT_v);
constexpr UINT WM_RBUTTONDBLCLK = static_cast<UINT>(win32_macro::WM_RBUTTONDBLCLK_v);
constexpr UINT WM_RBUTTONDOWN = static_cast<UINT>(win32_macro::WM_RBUTTONDOWN_v);
constexpr UINT WM_RBUTTONUP = static_cast<UINT>(win32_macro::WM_RBUTTONUP_v);
constexpr UINT WM_SETCURSOR = static_cast<UINT>(win32_macro::WM_SETCURSOR_v);
constexpr UINT WM_SETFOCUS = static_cast<UINT>(win32_macro::WM_SETFOCUS_v);
constexpr UINT WM_SETFONT = static_cast<UINT>(win32_macro::WM_SETFONT_v);
constexpr UINT WM_SETICON = static_cast<UINT>(win32_macro::WM_SETICON_v);
constexpr UINT WM_SETTEXT = static_cast<UINT>(win32_macro::WM_SETTEXT_v);
constexpr UINT WM_SHOWWINDOW = static_cast<UINT>(win32_macro::WM_SHOWWINDOW_v);
constexpr UINT WM_SIZE = static_cast<UINT>(win32_macro::WM_SIZE_v);
constexpr UINT WM_SYSCOMMAND = static_cast<UINT>(win32_macro::WM_SYSCOMMAND_v);
constexpr UINT WM_TIMER = static_cast<UINT>(win32_macro::WM_TIMER_v);
constexpr UINT WM_USER = static_cast<UINT>(win32_macro::WM_USER_v);
constexpr DWORD WS_BORDER = static_cast<DWORD>(win32_macro::WS_BORDER_v);
constexpr DWORD WS_CAPTION = static_cast<DWORD>(win32_macro::WS_CAPTION_v);
constexpr DWORD WS_CHILD = static_cast<DWORD>(win32_macro::WS_CHILD_v);
constexpr DWORD WS_DISABLED = static_cast<DWORD>(win32_macro::WS_DISABLED_v);
constexpr DWORD WS_EX_CLIENTEDGE = static_cast<DWORD>(win32_macro::WS_EX_CLIENTEDGE_v);
constexpr DWORD WS_EX_DLGMODALFRAME = static_cast<DWORD>(win32_macro::WS_EX_DLGMODALFRAME_v);
constexpr DWORD WS_EX_TOOLWINDOW = static_cast<DWORD>(win32_macro::WS_EX_TOOLWINDOW_v);
constexpr DWORD WS_EX_TOPMOST = static_cast<DWORD>(win32_macro::WS_EX_TOPMOST_v);
constexpr DWORD WS_HSCROLL = static_cast<DWORD>(win32_macro::WS_HSCROLL_v);
constexpr DWORD WS_MAXIMIZEBOX = static_cast<DWORD>(win32_macro::WS_MAXIMIZEBOX_v);
constexpr DWORD WS_MINIMIZEBOX = static_cast<DWORD>(win32_macro::WS_MINIMIZEBOX_v);
constexpr DWORD WS_OVERLAPPEDWINDOW = static_cast<DWORD>(win32_macro::WS_OVERLAPPEDWINDOW_v);
constexpr DWORD WS_POPUP = static_cast<DWORD>(win32_macro::WS_POPUP_v);
constexpr DWORD WS_SYSMENU = static_cast<DWORD>(win32_macro::WS_SYSMENU_v);
constexpr DWORD WS_TABSTOP = static_cast<DWORD>(win32_macro::WS_TABSTOP_v);
constexpr DWORD WS_THICKFRAME = static_cast<DWORD>(win32_macro::WS_THICKFRAME_v);
constexpr DWORD WS_VISIBLE = static_cast<DWORD>(win32_macro::WS_VISIBLE_v);
constexpr DWORD WS_VSCROLL = static_cast<DWORD>(win32_macro::WS_VSCROLL_v);

using ::AdjustWindowRectEx;
using ::BITMAP;
using ::BYTE;
using ::BeginPaint;
using ::BitBlt;
using ::COLORREF;
using ::CallWindowProcW;
using ::CheckMenuItem;
using ::CompareFileTime;
using ::CreateBitmap;
using ::CreateCompatibleBitmap;
using ::CreateCompatibleDC;
using ::CreateMenu;
using ::CreatePen;
using ::CreatePopupMenu;
using ::CreateSolidBrush;
using ::DRAWITEMSTRUCT;
using ::DWORD;
using ::DefWindowProcW;
using ::DeleteDC;
using ::DeleteObject;
using ::DestroyIcon;
using ::DestroyWindow;
using ::DispatchMessageW;
using ::DrawFocusRect;
using ::DrawIconEx;
using ::DrawTextW;
using ::EnableMenuItem;
using ::EnableWindow;
using ::EndPaint;
using ::FILETIME;
using ::FileTimeToSystemTime;
using ::FillRect;
using ::FrameRect;
using ::GetActiveWindow;
using ::GetBkColor;
using ::GetClientRect;
using ::GetCurrentObject;
using ::GetCursorPos;
using ::GetDC;
using ::GetDpiForSystem;
using ::GetFocus;
using ::GetForegroundWindow;
using ::GetKeyState;
using ::GetLastError;
using ::GetLocalTime;
using ::GetMenu;
using ::GetMenuState;
using ::GetMessageW;
using ::GetModuleHandleW;
using ::GetNextDlgTabItem;
using ::GetObjectW;
using ::GetParent;
using ::GetPixel;
using ::GetStockObject;
using ::GetSysColorBrush;
using ::GetSystemMetrics;
using ::GetTextColor;
using ::GetTextMetricsW;
using ::GetWindowLongW;
using ::GetWindowRect;
using ::GetWindowTextLengthW;
using ::HBITMAP;
using ::HBRUSH;
using ::HCURSOR;
using ::HDC;
using ::HFONT;
using ::HGDIOBJ;
using ::HICON;
using ::HINSTANCE;
using ::HMENU;
using ::HPEN;
using ::HWND;
using ::INITCOMMONCONTROLSEX;
using ::InitCommonControlsEx;
using ::InvalidateRect;
using ::IsDialogMessageW;
using ::IsWindow;
using ::IsWindowEnabled;
using ::IsWindowVisible;
using ::JOYCAPSW;
using ::JOYINFO;
using ::KillTimer;
using ::LOGFONTW;
using ::LONG_PTR;
using ::LPARAM;
using ::LRESULT;
using ::LineTo;
using ::LoadCursorW;
using ::LoadIconW;
using ::MMRESULT;
using ::MSG;
using ::MoveToEx;
using ::MoveWindow;
using ::PAINTSTRUCT;
using ::POINT;
using ::PeekMessageW;
using ::PostMessageW;
using ::PostQuitMessage;
using ::RECT;
using ::Rectangle;
using ::RedrawWindow;
using ::RegisterHotKey;
using ::ReleaseDC;
using ::SHGFP_TYPE_CURRENT;
using ::SIZE;
using ::SYSTEMTIME;
using ::ScreenToClient;
using ::SelectObject;
using ::SendMessageW;
using ::SetActiveWindow;
using ::SetBkColor;
using ::SetBkMode;
using ::SetCursor;
using ::SetFocus;
using ::SetMenu;
using ::SetPixel;
using ::SetTextColor;
using ::SetTimer;
using ::SetWindowLongPtrW;
using ::SetWindowLongW;
using ::SetWindowPos;
using ::ShowWindow;
using ::StretchBlt;
using ::SystemTimeToFileTime;
using ::TEXTMETRICW;
using ::TRACKMOUSEEVENT;
using ::TextOutW;
using ::TrackMouseEvent;
using ::TranslateMessage;
using ::UINT;
using ::UINT_PTR;
using ::UnregisterHotKey;
using ::UpdateWindow;
using ::WCHAR;
using ::WNDPROC;
using ::WORD;
using ::WPARAM;
using ::joyGetDevCapsW;
using ::joyGetNumDevs;
using ::joyGetPos;

}  // namespace Host
