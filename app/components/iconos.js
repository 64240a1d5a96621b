.pragma library

// Code points of the bundled Material Icons font.
var codigos = {
    "access_time": "\ue192",
    "alternate_email": "\ue0e6",
    "assignment_turned_in": "\ue862",
    "backspace": "\ue14a",
    "badge": "\uea67",
    "beach_access": "\ueb3e",
    "business": "\ue0af",
    "calendar_month": "\uebcc",
    "campaign": "\uef49",
    "check": "\ue5ca",
    "check_circle": "\ue86c",
    "chevron_right": "\ue5cc",
    "dark_mode": "\ue51c",
    "event": "\ue878",
    "home": "\ue88a",
    "info": "\ue88e",
    "key": "\ue73c",
    "light_mode": "\ue518",
    "lock": "\ue897",
    "lock_open": "\ue898",
    "lock_outline": "\ue899",
    "login": "\uea77",
    "logout": "\ue9ba",
    "mail": "\ue158",
    "mark_email_read": "\uf18c",
    "more_horiz": "\ue5d3",
    "notifications": "\ue7f4",
    "password": "\uf042",
    "person": "\ue7fd",
    "pin": "\uf045",
    "place": "\ue55f",
    "qr_code_scanner": "\uf206",
    "refresh": "\ue5d5",
    "restaurant": "\ue56c",
    "schedule": "\ue8b5",
    "shield": "\ue9e0",
    "verified_user": "\ue8e8",
    "visibility": "\ue8f4",
    "visibility_off": "\ue8f5",
    "wifi_off": "\ue648"
};

function glifo(nombre) {
    return codigos[nombre] || "";
}
