// Module "network": the network pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr Option networkModes[] = {
    {"0", "4/5G", "4G/5G"},
    {"1", "WIFI", "WiFi"},
    {"2", "4/5G + WIFI", "4G/5G + WiFi"},
    {"3", "有线", "Ethernet"},
};

constexpr Option dialUpAuth[] = {{"0", "CHAP", "CHAP"}, {"1", "PAP", "PAP"}};

constexpr Option cellularNetworkTypes[] = {
    {"0", "WCDMA/FDD-LTE", "WCDMA/FDD-LTE"},
    {"1", "EVDO", "EVDO"},
    {"2", "TD-SCDMA/TDD-LTE", "TD-SCDMA/TDD-LTE"},
    {"3", "FDD-CTLTE", "FDD-CTLTE"},
};

constexpr Option wifiModes[] = {{"1", "客户端(Client)", "Client"}, {"2", "AP热点", "AP hotspot"}};

constexpr Option wifiSecurity[] = {
    {"0", "WEP", "WEP"},
    {"1", "WPA-PSK", "WPA-PSK"},
    {"2", "WPA2-PSK", "WPA2-PSK"},
    {"3", "OPEN", "OPEN"},
};

constexpr Option wifiEncryption[] = {{"0", "TKIP", "TKIP"}, {"1", "AES", "AES"}};

constexpr Option wifiBands[] = {{"0", "2.4GHz", "2.4GHz"}, {"1", "5.8GHz", "5.8GHz"}};

// key, kind, label, labelEn, group, groupEn, default, options
constexpr Control netmodeControls[] = {
    {"ucFD_NetType", select, "网络模式", "Network Mode", "", "", "", networkModes},
    {"ucFD_LockLte", toggle, "锁定4G网", "Lock to 4G", "", "", "0"},
    {"ucFD_GNAuthMode", select, "无线认证类型", "Wireless auth type", "", "", "", dialUpAuth},
    {"usFD_GPSInterval", number, "位置发送间隔(0~1800 秒)", "Position report interval (0-1800 s)",
     "", "", "10"},
};

constexpr Control gnetControls[] = {
    {"ucFD_NetType__gnet", select, "网络类型", "Network type", "", "", "", cellularNetworkTypes},
    {"strFD_Apn", text, "接入点", "APN", "", "", "3gnet"},
    {"strFD_PhoneNo", text, "中心码", "Center code", "", "", "*99#"},
    {"strFD_UserName", text, "用户名", "Username", "", "", "bosk"},
    {"strFD_UserPasswd", text, "密码", "Password", "", "", "bosk"},
};

constexpr Control wifiControls[] = {
    {"ucFD_WorkMode", select, "WiFi 模式", "WiFi mode", "", "", "", wifiModes},
    {"strFD_SSID", text, "网络名称 (SSID)", "Network name (SSID)", "客户端模式 (Client)",
     "Client mode"},
    {"strFD_Passwd", text, "密码", "Password", "客户端模式 (Client)", "Client mode"},
    {"ucFD_AuthMode", select, "安全性", "Security", "客户端模式 (Client)", "Client mode", "",
     wifiSecurity},
    {"ucFD_CryptType", select, "加密类型", "Encryption", "客户端模式 (Client)", "Client mode", "",
     wifiEncryption},
    {"ucFD_DhcpEnableFlag", toggle, "DHCP", "DHCP", "客户端模式 (Client)", "Client mode", "1"},
    {"ucFD_FrequencyBand", select, "频段", "Band", "AP 热点模式", "AP hotspot mode", "", wifiBands},
    {"strFD_SSID__ap", text, "网络名称 (SSID)", "Network name (SSID)", "AP 热点模式",
     "AP hotspot mode", "MDVR-AP"},
    {"strFD_Passwd__ap", text, "密码", "Password", "AP 热点模式", "AP hotspot mode"},
    {"ucFD_AuthMode__ap", select, "安全性", "Security", "AP 热点模式", "AP hotspot mode", "",
     wifiSecurity},
    {"ucFD_CryptType__ap", select, "加密类型", "Encryption", "AP 热点模式", "AP hotspot mode", "",
     wifiEncryption},
};

constexpr Control lanControls[] = {
    {"strFD_Mac", text, "MAC 地址", "MAC address"},
};

constexpr PageLabel subs[] = {
    {"netmode", "网络模式", "Network Mode"},
    {"gnet", "4/5G 设置", "Cellular"},
    {"wifi", "WiFi 设置", "WiFi"},
    {"lan", "有线设置", "Ethernet"},
};

constexpr Page pages[] = {
    {"netmode", "", netmodeControls},
    {"gnet", "4/5G 拨号参数", gnetControls},
    {"wifi", "", wifiControls},
    {"lan", "", lanControls},
};

constexpr XmlTarget xmlTargets[] = {
    {"ucFD_NetType", "stNetWorkMode", "ucFD_NetType"},
    {"ucFD_LockLte", "stNetWorkMode", "ucFD_LockLte"},
    {"ucFD_GNAuthMode", "stNetWorkMode", "ucFD_GNAuthMode"},
    {"usFD_GPSInterval", "stNetWorkMode", "usFD_GPSInterval"},
    {"ucFD_NetType__gnet", "stMobileGNet", "ucFD_NetType"},
    {"strFD_Apn", "stMobileGNet", "strFD_Apn"},
    {"strFD_PhoneNo", "stMobileGNet", "strFD_PhoneNo"},
    {"strFD_UserName", "stMobileGNet", "strFD_UserName"},
    {"strFD_UserPasswd", "stMobileGNet", "strFD_UserPasswd"},
    {"ucFD_WorkMode", "stWifi", "ucFD_WorkMode"},
    {"strFD_SSID", "stWifi", "strFD_SSID"},
    {"strFD_Passwd", "stWifi", "strFD_Passwd"},
    {"ucFD_AuthMode", "stWifi", "ucFD_AuthMode"},
    {"ucFD_CryptType", "stWifi", "ucFD_CryptType"},
    {"ucFD_DhcpEnableFlag", "stWifi", "ucFD_DhcpEnableFlag"},
    {"ucFD_FrequencyBand", "stWifiAp", "ucFD_FrequencyBand"},
    {"strFD_SSID__ap", "stWifiAp", "strFD_SSID"},
    {"strFD_Passwd__ap", "stWifiAp", "strFD_Passwd"},
    {"ucFD_AuthMode__ap", "stWifiAp", "ucFD_AuthMode"},
    {"ucFD_CryptType__ap", "stWifiAp", "ucFD_CryptType"},
    {"strFD_Mac", "stLocalEth0", "strFD_Mac"},
};

}  // namespace

const Module networkModule = {"network", "网络设置", "Network", subs, pages, xmlTargets};

}  // namespace varnello::base
