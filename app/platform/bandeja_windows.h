#pragma once
// Windows: the notification-area icon and the notifications as its balloons, one icon for both,
// through the host's Windows layer (host/windows/icono_bandeja.h).

class Bandeja;
class Notificaciones;

Bandeja &bandejaWindows();
Notificaciones &notificacionesWindows();
