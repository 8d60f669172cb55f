// Module "platform": the registration platform pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr Option addressTypes[] = {{"0", "IP", "IP"}, {"1", "域名", "Domain"}};

constexpr Option jt808Registrations[] = {
    {"0", "关闭", "Off"},
    {"1", "开启第一个 808", "First JT808"},
    {"128", "开启第二个 808", "Second JT808"},
    {"129", "开启所有 808", "Both JT808"},
};

constexpr Option gbSwitchStates[] = {{"0", "关闭", "Close"}, {"1", "开启", "Enable"}};

constexpr Option gbVersions[] = {{"0", "2016", "2016"}, {"1", "2022", "2022"}};

constexpr Option transportProtocols[] = {{"0", "UDP", "UDP"}, {"1", "TCP", "TCP"}};

constexpr Option talkChannels[] = {{"0", "Auto", "Auto"}, {"1", "CHN", "CHN"}};

constexpr Option positionDataModes[] = {
    {"0", "需要订阅", "On subscription"},
    {"1", "自动发送", "Automatic"},
};

constexpr Option defaultStreams[] = {{"0", "子码流", "Sub stream"}, {"1", "主码流", "Main stream"}};

constexpr Option pttTypes[] = {
    {"0", "Type1 · ZEZE7 / ZUD", "Type1 ZEZE7/ZUD"},
    {"1", "Type2 · 冰恒", "Type2 Bingheng"},
    {"2", "Type3 · Citops", "Type3 Citops"},
};

constexpr Option intercomModes[] = {{"0", "手麦对讲", "Hand mic"}, {"1", "PTT 模式", "PTT"}};

// key, kind, label, labelEn, group, groupEn, default, options
constexpr Control zudControls[] = {
    {"__zud1_devNo", text, "设备编号(5~12 位)", "Device ID(5-12 characters)", "平台 1（stCMS）",
     "Platform 1 (stCMS)", "0073685"},
    {"__zud1_addrType", select, "地址类型", "Address type", "平台 1（stCMS）", "Platform 1 (stCMS)",
     "", addressTypes},
    {"__zud1_domain", text, "域名", "Domain", "平台 1（stCMS）", "Platform 1 (stCMS)"},
    {"__zud1_port", number, "端口(1024~65535)", "Port (1024-65535)", "平台 1（stCMS）",
     "Platform 1 (stCMS)", "6608"},
    {"__zud2_devNo", text, "设备编号(5~12 位)", "Device ID(5-12 characters)", "平台 2（stCMS2）",
     "Platform 2 (stCMS2)", "0073685"},
    {"__zud2_addrType", select, "地址类型", "Address type", "平台 2（stCMS2）",
     "Platform 2 (stCMS2)", "", addressTypes},
    {"__zud2_domain", text, "域名", "Domain", "平台 2（stCMS2）", "Platform 2 (stCMS2)"},
    {"__zud2_port", number, "端口(1024~65535)", "Port (1024-65535)", "平台 2（stCMS2）",
     "Platform 2 (stCMS2)", "6608"},
};

constexpr Control p808Controls[] = {
    {"ucFD_EnableHR808", select, "选择注册数量", "Registration count", "开启 808 部标平台",
     "Enable JT808 platform", "", jt808Registrations},
    {"__808_1_addrType", select, "服务器地址类型", "Server address type", "第一个 808 配置",
     "First JT808", "", addressTypes},
    {"__808_1_port", number, "端口", "Port", "第一个 808 配置", "First JT808", "0"},
    {"__808_1_domain", text, "域名", "Domain", "第一个 808 配置", "First JT808"},
    {"__808_1_phone", text, "手机号(10~12 位数字)", "Phone (10-12 digits)", "第一个 808 配置",
     "First JT808", "0073685"},
    {"__808_1_bAddrType", select, "备用地址类型", "Backup address type", "第一个 808 配置",
     "First JT808", "", addressTypes},
    {"__808_1_bPort", number, "备用端口", "Backup port", "第一个 808 配置", "First JT808", "0"},
    {"__808_1_bDomain", text, "备用域名", "Backup domain", "第一个 808 配置", "First JT808"},
    {"__808_1_devNum", text, "808 终端 ID（设备号）", "JT808 terminal ID (device ID)",
     "第一个 808 配置", "First JT808"},
    {"__808_2_addrType", select, "服务器地址类型", "Server address type", "第二个 808 配置",
     "Second JT808", "", addressTypes},
    {"__808_2_port", number, "端口", "Port", "第二个 808 配置", "Second JT808", "0"},
    {"__808_2_domain", text, "域名", "Domain", "第二个 808 配置", "Second JT808"},
    {"__808_2_phone", text, "手机号(10~12 位数字)", "Phone (10-12 digits)", "第二个 808 配置",
     "Second JT808", "0073685"},
    {"__808_2_bAddrType", select, "备用地址类型", "Backup address type", "第二个 808 配置",
     "Second JT808", "", addressTypes},
    {"__808_2_bPort", number, "备用端口", "Backup port", "第二个 808 配置", "Second JT808", "0"},
    {"__808_2_bDomain", text, "备用域名", "Backup domain", "第二个 808 配置", "Second JT808"},
    {"__808_2_devNum", text, "808 终端 ID（设备号）", "JT808 terminal ID (device ID)",
     "第二个 808 配置", "Second JT808"},
};

// The eight channel IDs carry their own targets; every other control has a row in xmlTargets.
constexpr Control gbControls[] = {
    {"ucFD_Enable", select, "服务使能", "Service enabled", "基础连接", "Basic connection", "",
     gbSwitchStates},
    {"ucFD_Version", select, "GB28181版本", "GB28181 version", "基础连接", "Basic connection", "",
     gbVersions},
    {"strFD_ServerID", text, "服务器ID(国标编码ID)", "Server ID (GB code)", "基础连接",
     "Basic connection"},
    {"strFD_ServerDomain", text, "服务器域", "Server domain", "基础连接", "Basic connection"},
    {"usFD_ServerPort", number, "服务器端口", "Server port", "基础连接", "Basic connection",
     "5060"},
    {"usFD_HBInterval", number, "心跳间隔(1~1800 秒)", "Heartbeat interval (1-1800 s)", "心跳",
     "Heartbeat", "30"},
    {"ucFD_HBCnt", number, "心跳超时次数(0~60 次)", "Heartbeat retries (0-60)", "心跳", "Heartbeat",
     "3"},
    {"strFD_Manufacturer", text, "设备厂家", "Manufacturer", "设备信息", "Device Info"},
    {"strFD_ModelName", text, "设备型号", "Model", "设备信息", "Device Info"},
    {"strFD_DeviceId", text, "设备ID(设备编码ID)", "Device ID", "设备信息", "Device Info"},
    {"usFD_DevicePort", number, "设备端口", "Device port", "设备信息", "Device Info", "5888"},
    {"strFD_DeviceUser", text, "设备名", "Device name", "设备信息", "Device Info"},
    {"strFD_DevicePass", text, "设备密码", "Device password", "设备信息", "Device Info"},
    {"ucFD_TcpSip", select, "SIP 协议", "SIP", "协议与媒体", "Protocol and media", "",
     transportProtocols},
    {"ucFD_TcpMedia", select, "媒体协议", "Media protocol", "协议与媒体", "Protocol and media", "",
     transportProtocols},
    {"ucFD_TalkChn", select, "声音通道", "Audio channel", "协议与媒体", "Protocol and media", "",
     talkChannels},
    {"ucFD_AutoGps", select, "位置数据", "Position data", "协议与媒体", "Protocol and media", "",
     positionDataModes},
    {"__gb_stream", select, "缺省码流", "Default stream", "协议与媒体", "Protocol and media", "",
     defaultStreams},
    // Kept by hand: the formatter would give each field of a channel row its own line.
    // clang-format off
    {"__gb_chn_0", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 0,
     {"stGB28181/stGB28181SubID/SUBDEVID_0", "strFD_LensId"}},
    {"__gb_chn_1", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 1,
     {"stGB28181/stGB28181SubID/SUBDEVID_1", "strFD_LensId"}},
    {"__gb_chn_2", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 2,
     {"stGB28181/stGB28181SubID/SUBDEVID_2", "strFD_LensId"}},
    {"__gb_chn_3", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 3,
     {"stGB28181/stGB28181SubID/SUBDEVID_3", "strFD_LensId"}},
    {"__gb_chn_4", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 4,
     {"stGB28181/stGB28181SubID/SUBDEVID_4", "strFD_LensId"}},
    {"__gb_chn_5", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 5,
     {"stGB28181/stGB28181SubID/SUBDEVID_5", "strFD_LensId"}},
    {"__gb_chn_6", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 6,
     {"stGB28181/stGB28181SubID/SUBDEVID_6", "strFD_LensId"}},
    {"__gb_chn_7", text, "通道编码 ID", "Channel device ID", "", "", "", {}, 7,
     {"stGB28181/stGB28181SubID/SUBDEVID_7", "strFD_LensId"}},
    // clang-format on
};

constexpr Control ttcmsControls[] = {
    {"__ttcms_addrType", select, "服务器地址类型", "Server address type", "透传服务器",
     "Pass-through server", "", addressTypes},
    {"__ttcms_port", number, "端口", "Port", "透传服务器", "Pass-through server", "8819"},
    {"__ttcms_domain", text, "域名", "Domain", "透传服务器", "Pass-through server"},
};

constexpr Control pttControls[] = {
    {"__ptt_type", select, "PTT 类型", "PTT type", "", "", "", pttTypes},
    {"__ptt_enable", toggle, "启用 PTT", "Enable PTT", "", "", "0"},
    {"__ptt_mcmode", select, "对讲模式", "Intercom mode", "", "", "", intercomModes},
};

constexpr Control gatControls[] = {
    {"ucFD_Enable__gat", toggle, "功能使能", "FunctionEnable", "", "", "0"},
    {"ucFD_Https__gat", toggle, "支持 https", "Use HTTPS", "", "", "0"},
    {"ucFD_AuthType__gat", number, "认证类型", "Auth type", "", "", "0"},
    {"usFD_ServerPort__gat", text, "服务器端口", "Server port", "", "", "1400"},
    {"strFD_DeviceId__gat", text, "设备 ID", "Device ID"},
    {"strFD_DeviceUser__gat", text, "图库用户名", "Gallery username"},
    {"strFD_DevicePass__gat", text, "图库密码", "Gallery password"},
};

constexpr Control mqttControls[] = {
    {"ucFD_Enable__mqtt", toggle, "功能使能", "FunctionEnable", "服务器", "Server", "0"},
    {"usFD_ServerPort__mqtt", number, "服务器端口", "Server port", "服务器", "Server"},
    {"strFD_User__mqtt", text, "用户名", "Username", "服务器", "Server"},
    {"strFD_Pass__mqtt", text, "密码", "Password", "服务器", "Server"},
    {"strFD_BackupPass__mqtt", text, "备用密码", "Backup password", "服务器", "Server"},
    {"strFD_ClientName__mqtt", text, "客户端名称", "Client name", "客户端与主题开关",
     "Client and topic switches"},
    {"uiFD_DisableTopic1__mqtt", number, "禁用主题1", "Disable topic 1", "客户端与主题开关",
     "Client and topic switches"},
    {"uiFD_DisableTopic2__mqtt", number, "禁用主题2", "Disable topic 2", "客户端与主题开关",
     "Client and topic switches"},
    {"uiFD_DisableTopic3__mqtt", number, "禁用主题3", "Disable topic 3", "客户端与主题开关",
     "Client and topic switches"},
    {"uiFD_DisableTopic4__mqtt", number, "禁用主题4", "Disable topic 4", "客户端与主题开关",
     "Client and topic switches"},
    {"__mq0_pub", text, "发布主题 PubTopic", "Publish topic (PubTopic)", "主题 1", "主题 1"},
    {"__mq0_sub", text, "订阅主题 SubTopic", "Subscribe topic (SubTopic)", "主题 1", "主题 1"},
    {"__mq1_pub", text, "发布主题 PubTopic", "Publish topic (PubTopic)", "主题 2", "主题 2"},
    {"__mq1_sub", text, "订阅主题 SubTopic", "Subscribe topic (SubTopic)", "主题 2", "主题 2"},
};

constexpr Control xfrpcControls[] = {
    {"ucFD_Enable__xf", toggle, "功能使能", "FunctionEnable", "", "", "0"},
    {"ucFD_TcpEnable", toggle, "开启 TCP 映射", "Enable TCP mapping", "", "", "0"},
    {"ucFD_RtspEnable", toggle, "开启 RTSP 映射", "Enable RTSP mapping", "", "", "0"},
    {"ucFD_WebEnable", toggle, "开启 Web 子域名映射", "Enable Web subdomain mapping", "", "", "1"},
    {"strFD_WebSubdomain", text, "Web 子域名前缀", "Web subdomain prefix", "", "", "test"},
    {"usFD_ServerPort__xf", number, "frp 服务器端口", "FRP server port", "", "", "7890"},
    {"strFD_Token", text, "连接密钥 Token", "Connection token"},
    {"usFD_TcpLocalPort", number, "TCP 本地端口", "Local TCP port", "", "", "23"},
    {"usFD_RtspRemotePort", number, "RTSP 公网映射端口", "Public RTSP port", "", "", "9807"},
    {"uiFD_AutoStopSec", number, "运行时长(秒)", "Duration (s)", "", "", "3600"},
    {"ucFD_ForceUpdate", toggle, "强制升级 XFRPC 客户端", "Force XFRPC client upgrade", "", "",
     "0"},
};

constexpr Control ftpControls[] = {
    {"usFD_Port__ftp", number, "端口", "Port", "", "", "2121"},
    {"strFD_User__ftp", text, "用户名", "Username", "", "", "admin"},
    {"strFD_Pwd", text, "密码", "Password", "", "", "mirsHolT"},
};

constexpr PageLabel subs[] = {
    {"zud", "vud私有平台", "ZEZE7 Private Platform"},
    {"p808", "808 部标平台", "JT808 Platform"},
    {"gb", "28181 国标平台", "GB28181 Platform"},
    {"ttcms", "透传平台", "Pass-through Platform"},
    {"ptt", "PTT 平台", "PTT Platform"},
    {"gat", "1400 平台", "1400 Platform"},
    {"mqtt", "MQTT 平台", "MQTT"},
    {"xfrpc", "XFRPC 透传", "XFRPC Tunnel"},
    {"ftp", "FTP 服务器", "FTP Server"},
};

constexpr Page pages[] = {
    {"zud", "支持同时注册两个（stCMS / stCMS2）", zudControls},
    {"p808", "", p808Controls},
    {"gb", "", gbControls},
    {"ttcms", "节点 stTTCMS", ttcmsControls},
    {"ptt", "按 PTT 类型联动：各家平台所需参数不同", pttControls},
    {"gat", "", gatControls},
    {"mqtt", "", mqttControls},
    {"xfrpc", "写入节点 stXfrpc", xfrpcControls},
    {"ftp", "写入节点 stFtp", ftpControls},
};

constexpr XmlTarget xmlTargets[] = {
    {"__zud1_devNo", "stBaseInfo", "strFD_DeviceNo"},
    {"__zud1_addrType", "stCMS", "ucFD_AddressType"},
    {"__zud1_domain", "stCMS", "strFD_Domain"},
    {"__zud1_port", "stCMS", "usFD_Port"},
    {"__zud2_devNo", "stBaseInfo", "strFD_ExtDeviceNo"},
    {"__zud2_addrType", "stCMS2", "ucFD_AddressType"},
    {"__zud2_domain", "stCMS2", "strFD_Domain"},
    {"__zud2_port", "stCMS2", "usFD_Port"},
    {"ucFD_EnableHR808", "stNetWorkMode", "ucFD_EnableHR808"},
    {"__808_1_addrType", "st808CMS1", "ucFD_AddressType"},
    {"__808_1_port", "st808CMS1", "usFD_Port"},
    {"__808_1_domain", "st808CMS1", "strFD_Domain"},
    {"__808_1_phone", "stCarInfo", "strFD_Phonenumber"},
    {"__808_1_bAddrType", "st808CMS2", "ucFD_AddressType"},
    {"__808_1_bPort", "st808CMS2", "usFD_Port"},
    {"__808_1_bDomain", "st808CMS2", "strFD_Domain"},
    {"__808_1_devNum", "stCarInfo", "strFD_DeviceNum"},
    {"__808_2_addrType", "st1078CMS1", "ucFD_AddressType"},
    {"__808_2_port", "st1078CMS1", "usFD_Port"},
    {"__808_2_domain", "st1078CMS1", "strFD_Domain"},
    {"__808_2_phone", "stCarInfo1", "strFD_Phonenumber"},
    {"__808_2_bAddrType", "st1078CMS2", "ucFD_AddressType"},
    {"__808_2_bPort", "st1078CMS2", "usFD_Port"},
    {"__808_2_bDomain", "st1078CMS2", "strFD_Domain"},
    {"__808_2_devNum", "stCarInfo1", "strFD_DeviceNum"},
    {"ucFD_Enable", "stGB28181", "ucFD_Enable"},
    {"ucFD_Version", "stGB28181", "ucFD_Version"},
    {"strFD_ServerID", "stGB28181", "strFD_ServerID"},
    {"strFD_ServerDomain", "stGB28181", "strFD_ServerDomain"},
    {"usFD_ServerPort", "stGB28181", "usFD_ServerPort"},
    {"usFD_HBInterval", "stGB28181", "usFD_HBInterval"},
    {"ucFD_HBCnt", "stGB28181", "ucFD_HBCnt"},
    {"strFD_Manufacturer", "stGB28181", "strFD_Manufacturer"},
    {"strFD_ModelName", "stGB28181", "strFD_ModelName"},
    {"strFD_DeviceId", "stGB28181", "strFD_DeviceId"},
    {"usFD_DevicePort", "stGB28181", "usFD_DevicePort"},
    {"strFD_DeviceUser", "stGB28181", "strFD_DeviceUser"},
    {"strFD_DevicePass", "stGB28181", "strFD_DevicePass"},
    {"ucFD_TcpSip", "stGB28181", "ucFD_TcpSip"},
    {"ucFD_TcpMedia", "stGB28181", "ucFD_TcpMedia"},
    {"ucFD_TalkChn", "stGB28181", "ucFD_TalkChn"},
    {"ucFD_AutoGps", "stGB28181", "ucFD_AutoGps"},
    // Own attribute: ucFD_Enable is the service switch and strFD_ServerIp the server's address.
    {"__gb_stream", "stGB28181", "ucFD_StreamType"},
    {"__ttcms_addrType", "stTTCMS", "ucFD_AddressType"},
    {"__ttcms_port", "stTTCMS", "usFD_Port"},
    {"__ttcms_domain", "stTTCMS", "strFD_Domain"},
    {"__ptt_type", "stPtt", "ucFD_PttType"},
    {"__ptt_enable", "stPtt", "ucFD_Enable"},
    {"__ptt_mcmode", "stReserve", "strReserve"},
    {"ucFD_Enable__gat", "stGAT1400", "ucFD_Enable"},
    {"ucFD_Https__gat", "stGAT1400", "ucFD_Https"},
    {"ucFD_AuthType__gat", "stGAT1400", "ucFD_AuthType"},
    {"usFD_ServerPort__gat", "stGAT1400", "usFD_ServerPort"},
    {"strFD_DeviceId__gat", "stGAT1400", "strFD_DeviceId"},
    {"strFD_DeviceUser__gat", "stGAT1400", "strFD_DeviceUser"},
    {"strFD_DevicePass__gat", "stGAT1400", "strFD_DevicePass"},
    {"ucFD_Enable__mqtt", "stMQTT", "ucFD_Enable"},
    {"usFD_ServerPort__mqtt", "stMQTT", "usFD_ServerPort"},
    {"strFD_User__mqtt", "stMQTT", "strFD_User"},
    {"strFD_Pass__mqtt", "stMQTT", "strFD_Pass"},
    {"strFD_BackupPass__mqtt", "stMQTT", "strFD_BackupPass"},
    {"strFD_ClientName__mqtt", "stMQTT", "strFD_ClientName"},
    {"uiFD_DisableTopic1__mqtt", "stMQTT", "uiFD_DisableTopic1"},
    {"uiFD_DisableTopic2__mqtt", "stMQTT", "uiFD_DisableTopic2"},
    {"uiFD_DisableTopic3__mqtt", "stMQTT", "uiFD_DisableTopic3"},
    {"uiFD_DisableTopic4__mqtt", "stMQTT", "uiFD_DisableTopic4"},
    {"__mq0_pub", "stMQTT/stMQTTTopic/TopicNum_0", "strFD_PubTopic"},
    {"__mq0_sub", "stMQTT/stMQTTTopic/TopicNum_0", "strFD_SubTopic"},
    {"__mq1_pub", "stMQTT/stMQTTTopic/TopicNum_1", "strFD_PubTopic"},
    {"__mq1_sub", "stMQTT/stMQTTTopic/TopicNum_1", "strFD_SubTopic"},
    {"ucFD_Enable__xf", "stXfrpc", "ucFD_Enable"},
    {"ucFD_TcpEnable", "stXfrpc", "ucFD_TcpEnable"},
    {"ucFD_RtspEnable", "stXfrpc", "ucFD_RtspEnable"},
    {"ucFD_WebEnable", "stXfrpc", "ucFD_WebEnable"},
    {"strFD_WebSubdomain", "stXfrpc", "strFD_WebSubdomain"},
    {"usFD_ServerPort__xf", "stXfrpc", "usFD_ServerPort"},
    {"strFD_Token", "stXfrpc", "strFD_Token"},
    {"usFD_TcpLocalPort", "stXfrpc", "usFD_TcpLocalPort"},
    {"usFD_RtspRemotePort", "stXfrpc", "usFD_RtspRemotePort"},
    {"uiFD_AutoStopSec", "stXfrpc", "uiFD_AutoStopSec"},
    {"ucFD_ForceUpdate", "stXfrpc", "ucFD_ForceUpdate"},
    {"usFD_Port__ftp", "stFtp", "usFD_Port"},
    {"strFD_User__ftp", "stFtp", "strFD_User"},
    {"strFD_Pwd", "stFtp", "strFD_Pwd"},
};

}  // namespace

const Module platformModule = {"platform", "注册平台", "Registration", subs, pages, xmlTargets};

}  // namespace varnello::base
