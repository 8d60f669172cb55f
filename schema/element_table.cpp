// The element table: the element path of every attribute written under its own name,
// grouped by path in the order each path first occurs.
#include "schema/base.h"

namespace varnello::base {

namespace {

// clang-format off
constexpr ElementRows rows[] = {
    {"stBaseInfo",
     "ucFD_TimeZone ucFD_DstEnable ucFD_GpsSTFlag ucFD_DstFromMon ucFD_DstFromDay "
     "ucFD_DstFromWeekday ucFD_DstFromHour ucFD_DstToMon ucFD_DstToDay ucFD_DstToWeekday "
     "ucFD_DstToHour usFD_DstAdjust ucFD_GpsMode usFD_HDAllocateFileSize "
     "usFD_PreAllocateFileSize"},
    {"stCarInfo", "strFD_LicensePlate strFD_DriverName strFD_CompanyName"},
    {"stPower",
     "ucPowerMode ucPOnDelayEnable usPOffDelayTime uiAccOffStopRecCh uiTimingPOnTime "
     "uiTimingPOffTime"},
    {"stMainStream",
     "ucFD_VideoMode ucFD_VideoOutFmt ucFD_VEncFormat ucFD_AEncFormat ucFD_VolumeIn "
     "ucFD_VolumeOut uiFD_VideoFmt ucFD_ExternalAHD ucFD_Resolution ucFD_HybirdPalNtsc "
     "uiFD_VideoMode"},
    {"stNetWorkMode",
     "ucFD_GNEnableMode ucFD_LockLte ucFD_GNAuthMode usFD_GPSInterval ucFD_NetType "
     "ucFD_EnableHR808 ucFD_StreamType"},
    {"stMobileGNet", "ucFD_NetType__gnet strFD_Apn strFD_PhoneNo strFD_UserName strFD_UserPasswd"},
    {"stWifi",
     "ucFD_WorkMode strFD_SSID strFD_Passwd ucFD_AuthMode ucFD_DhcpEnableFlag uiFD_IP "
     "uiFD_GateWay uiFD_NetMask uiFD_DNS ucFD_CryptType"},
    {"stWifiAp",
     "ucFD_FrequencyBand strFD_SSID__ap strFD_Passwd__ap ucFD_AuthMode__ap ucFD_CryptType__ap"},
    {"stLocalEth0", "uiFD_LocalIp uiFD_NetMask__lan uiFD_GateWay__lan strFD_Mac"},
    {"stOSD",
     "ucFD_TimeEnable ucFD_GPSEnable ucFD_LPlateEnable ucFD_GSensorEnable ucFD_ChnNameEnable "
     "ucFD_DeviceNoEnable ucFD_SpeedEnable ucFD_TempEnable ucFD_IOEnable"},
    {"stGB28181",
     "ucFD_Enable ucFD_Version strFD_ServerID strFD_ServerDomain strFD_ServerIp usFD_ServerPort "
     "usFD_HBInterval ucFD_HBCnt strFD_Manufacturer strFD_ModelName strFD_DeviceId "
     "usFD_DevicePort strFD_DeviceUser strFD_DevicePass ucFD_TcpSip ucFD_TcpMedia ucFD_TalkChn "
     "ucFD_AutoGps"},
    {"stDisplay", "strLanguage ucFD_LcdTimeout usFD_GuiTimeout"},
    {"stUserSec", "ucFD_PWEnableFlag strFD_NormalPasswd strFD_AdminPasswd __web_pwd"},
    {"stUserSec/stCustomUser/USER_0", "strFD_UserPWD"},
    {"stSubStream",
     "ucFD_EncodeMode ucFD_Quality ucFD_FrameRate uiFD_BitRate ucFD_Resolution__sub "
     "ucFD_Quality__sub ucFD_FrameRate__sub"},
    {"stIpc",
     "ucFD_IPCNum usFD_FuncMode usFD_Sub3ThStream ucFD_PureNVR uiFD_ChnMode uiFD_PORT "
     "ucFD_Enable__ipc strFD_User__ipc strFD_Pass__ipc __ipc_ip_0 __ipc_ip_1 __ipc_ip_2 "
     "__ipc_ip_3 __ipc_ip_4 __ipc_ip_5 __ipc_ip_6 __ipc_ip_7"},
    {"stNtripCaster", "strFD_User strFD_Pass"},
    {"stRecord",
     "ucFD_RecordMode ucFD_SDUsage ucFD_UsbUsage ucFD_SendRecordType ucFD_AlarmFileSuffix "
     "uiFD_AlarmRecordDays uiFD_SaveDayEnable ucFD_SaveDays uiFD_VLossDisableRecord "
     "ucFD_RecFuncMask uiFD_PreRecordTime uiFD_AlarmRecordTime ucFD_AlarmRecordType"},
    {"stTimingRec",
     "ucRT1Type ucRT2Type uiStartT1 uiEndT1 uiStartT2 uiEndT2 __rt_wday __rt_s1 __rt_e1 __rt_s2 "
     "__rt_e2"},
    {"stSnap",
     "ucFD_MultiSnapEnable uiFD_Interval uiFD_SnapshotChMask uiFD_UploadChMask ucFD_SnapCount "
     "ucFD_SnapSubResolution ucFD_PrePSnapEn ucFD_PrePSnapChn strFD_PrePName strFD_PrePWSec "
     "strFD_PrePRunAlg ucFD_CmsTypeMask"},
    {"stGAT1400",
     "ucFD_Https ucFD_AuthType ucFD_Enable__gat ucFD_Https__gat ucFD_AuthType__gat "
     "strFD_ServerIp__gat usFD_ServerPort__gat strFD_DeviceId__gat strFD_DeviceUser__gat "
     "strFD_DevicePass__gat"},
    {"stMQTT",
     "strFD_BackupServerIp strFD_BackupPass strFD_ClientName strFD_PubTopic strFD_SubTopic "
     "uiFD_DisableTopic1 uiFD_DisableTopic2 uiFD_DisableTopic3 uiFD_DisableTopic4 "
     "ucFD_Enable__mqtt strFD_ServerIp__mqtt strFD_BackupServerIp__mqtt usFD_ServerPort__mqtt "
     "strFD_User__mqtt strFD_Pass__mqtt strFD_BackupPass__mqtt strFD_ClientName__mqtt "
     "strFD_PubTopic__mqtt strFD_SubTopic__mqtt uiFD_DisableTopic1__mqtt "
     "uiFD_DisableTopic2__mqtt uiFD_DisableTopic3__mqtt uiFD_DisableTopic4__mqtt"},
    {"stSpeedAlarm",
     "ucFD_LowSpeedIsEnable ucFD_CustomizedOfAU ucFD_LowSpeedUnit usFD_LowSpeed "
     "usFD_ClearLowSpeed usFD_LowDurTime ucFD_OverSpeedIsEnable ucFD_OverSpeedUnit "
     "usFD_OverSpeed usFD_OverSpeedDiff usFD_ClearOverSpeed usFD_OverDurTime "
     "ucFD_PeakingIsEnable usFD_OverTime ucFD_FatigueEnable usFD_DrivingTime usFD_RestTime "
     "usFD_DiffTime ucFD_AdjustSpeed ucFD_AdjustFactor ucFD_Door ucFD_ColseSpeed ucFD_OpenSpeed"},
    {"stGSensor",
     "fFD_X fFD_XLimit fFD_Y fFD_YLimit fFD_Z fFD_ZLimit DecimalPlaces SendInterval "
     "ucFD_AlarmEnable ucFD_ShowUIEnable fFD_RAccel fFD_RDecel fFD_Crash fFD_Swerve fFD_TrunOver "
     "fFD_BaseX fFD_BaseY fFD_BaseZ fFD_Alarm fFD_InstallYaw"},
    {"stAIModules",
     "ucFD_CargoEnable ucFD_CargoChn ucFD_FaceCountEnable ucFD_FaceCountChn ucFD_FaceCountSec "
     "ucFD_FaceCountFilter ucFD_FEyeExBsdEnable ucFD_FEyeExBsdChn ucFD_RightFishEye "
     "ucFD_LeftFishEye ucFD_FishEyeBsdFlag ucFD_FEyeEBsdFlag ucFD_RunMode ucFD_NoSendPic "
     "uiFD_EventFilter ucFD_AdasEnable ucFD_AdasChn ucFD_DsmEnable ucFD_DsmLocType ucFD_DsmChn "
     "ucFD_RightBsdEnable ucFD_RightBsdChn ucFD_LeftBsdEnable ucFD_LeftBsdChn "
     "ucFD_FishEyeBsdEnable ucFD_FishEyeBsdChn ucFD_FEyeEBsdEnable ucFD_FEyeEBsdChn "
     "ucFD_TopBeltEnable ucFD_TopBeltChn usFD_ReportBit_TTS usFD_ReportBit_prompt"},
    {"stReserve", "strReserve"},
    {"stAIThresParam",
     "fFD_CombWSpeed nFD_CombWTime nFD_CombWInt nFD_CombWLEvtTime nFD_NoHelmetFrameCnt "
     "nFD_YawnFrameCnt nFD_ShelterDsmLinkOut fFD_DsmLowVel fFD_DsmHighVel fFD_LeftLookLowVel "
     "fFD_LeftLookHighVel fFD_RightLookLowVel fFD_RightLookHighVel fFD_HeadUpLowVel "
     "fFD_HeadUpHighVel fFD_HeadDownLowVel fFD_HeadDownHighVel nFD_DistractedInt "
     "fFD_LeftLookAngel fFD_RightLookAngel fFD_HeadUpAngel fFD_HeadDownAngel nFD_CEyeFrameCnt "
     "nFD_CallFrameCnt nFD_SmokingFrameCnt nFD_BeltFrameCnt nFD_AbnHandFrameCnt "
     "nFD_AbnPhoneFrameCnt fFD_CEyeWarnScore fFD_CallWarnScore fFD_SmokingWarnScore "
     "fFD_BeltWarnScore nFD_CrossWalkInt fFD_HmwVel fFD_FcwVel fFD_LdwVel fFD_PcwVel nFD_HmwTime "
     "nFD_PcwTime nFD_FcwTime nFD_LdwDistance nFD_ADASWarnInt fFD_BsdFirstLowVel "
     "fFD_BsdSecondLowVel fFD_BsdThirdLowVel fFD_BsdFirstHighVel fFD_BsdSecondHighVel "
     "fFD_BsdThirdHighVel nFD_BsdFWarnInt nFD_BsdSWarnInt nFD_BsdTWarnInt"},
    {"stDsm", "fFD_Yaw fFD_Pitch"},
    {"stAlarmLinkage",
     "__al_0_en __al_0_lv __al_0_func __al_0_disp __al_0_out __al_1_en __al_1_lv __al_1_func "
     "__al_1_disp __al_1_out __al_2_en __al_2_lv __al_2_func __al_2_disp __al_2_out __al_3_en "
     "__al_3_lv __al_3_func __al_3_disp __al_3_out __al_4_en __al_4_lv __al_4_func __al_4_disp "
     "__al_4_out __al_5_en __al_5_lv __al_5_func __al_5_disp __al_5_out __al_6_en __al_6_lv "
     "__al_6_func __al_6_disp __al_6_out __al_7_en __al_7_lv __al_7_func __al_7_disp __al_7_out "
     "__al_8_en __al_8_lv __al_8_func __al_8_disp __al_8_out __al_9_en __al_9_lv __al_9_func "
     "__al_9_disp __al_9_out __al_10_en __al_10_lv __al_10_func __al_10_disp __al_10_out "
     "__al_11_en __al_11_lv __al_11_func __al_11_disp __al_11_out __al_12_en __al_12_lv "
     "__al_12_func __al_12_disp __al_12_out __al_13_en __al_13_lv __al_13_func __al_13_disp "
     "__al_13_out __al_14_en __al_14_lv __al_14_func __al_14_disp __al_14_out __al_15_en "
     "__al_15_lv __al_15_func __al_15_disp __al_15_out __al_16_en __al_16_lv __al_16_func "
     "__al_16_disp __al_16_out __al_17_en __al_17_lv __al_17_func __al_17_disp __al_17_out "
     "__al_18_en __al_18_lv __al_18_func __al_18_disp __al_18_out __al_19_en __al_19_lv "
     "__al_19_func __al_19_disp __al_19_out __al_20_en __al_20_lv __al_20_func __al_20_disp "
     "__al_20_out __al_21_en __al_21_lv __al_21_func __al_21_disp __al_21_out __al_22_en "
     "__al_22_lv __al_22_func __al_22_disp __al_22_out __al_23_en __al_23_lv __al_23_func "
     "__al_23_disp __al_23_out __al_24_en __al_24_lv __al_24_func __al_24_disp __al_24_out "
     "__al_25_en __al_25_lv __al_25_func __al_25_disp __al_25_out __al_26_en __al_26_lv "
     "__al_26_func __al_26_disp __al_26_out __al_27_en __al_27_lv __al_27_func __al_27_disp "
     "__al_27_out __al_28_en __al_28_lv __al_28_func __al_28_disp __al_28_out __al_29_en "
     "__al_29_lv __al_29_func __al_29_disp __al_29_out __al_30_en __al_30_lv __al_30_func "
     "__al_30_disp __al_30_out __al_31_en __al_31_lv __al_31_func __al_31_disp __al_31_out "
     "__ao_0_lv __ao_0_func __ao_1_lv __ao_1_func usAlarmRecordCh usAlarmSendCh usAlarmSnapCh "
     "usAlarmOutType"},
    {"stBsd",
     "__bsdR_CameraPos __bsdR_CameraHeight __bsdR_CameraFocus __bsdR_CameraDx __bsdR_VanPointX "
     "__bsdR_VanPointY __bsdR_FirstDistance __bsdR_SecondDistance __bsdR_ThirdDistance "
     "__bsdR_FrontDistance __bsdR_RgnX __bsdR_RgnY iFD_CameraPos iFD_CameraHeight "
     "fFD_CameraFocus fFD_CameraDx iFD_VanPointX iFD_VanPointY fFD_FirstDistance "
     "fFD_SecondDistance fFD_ThirdDistance fFD_FrontDistance"},
    {"stLeftBsd",
     "__bsdL_CameraPos __bsdL_CameraHeight __bsdL_CameraFocus __bsdL_CameraDx __bsdL_VanPointX "
     "__bsdL_VanPointY __bsdL_FirstDistance __bsdL_SecondDistance __bsdL_ThirdDistance "
     "__bsdL_FrontDistance __bsdL_RgnX __bsdL_RgnY"},
    {"stFBsd",
     "__bsdF_CameraPos __bsdF_CameraHeight __bsdF_CameraFocus __bsdF_CameraDx __bsdF_VanPointX "
     "__bsdF_VanPointY __bsdF_FirstDistance __bsdF_SecondDistance __bsdF_ThirdDistance "
     "__bsdF_FrontDistance __bsdF_RgnX __bsdF_RgnY"},
    {"stEBsd",
     "__bsdB_CameraPos __bsdB_CameraHeight __bsdB_CameraFocus __bsdB_CameraDx __bsdB_VanPointX "
     "__bsdB_VanPointY __bsdB_FirstDistance __bsdB_SecondDistance __bsdB_ThirdDistance "
     "__bsdB_FrontDistance __bsdB_RgnX __bsdB_RgnY"},
    {"stSerial",
     "__se_0_mode __se_0_proto __se_0_baud __se_0_dbit __se_0_sbit __se_0_cnt __se_1_mode "
     "__se_1_proto __se_1_baud __se_1_dbit __se_1_sbit __se_1_cnt __se_2_mode __se_2_proto "
     "__se_2_baud __se_2_dbit __se_2_sbit __se_2_cnt"},
    {"stLockOfPassword", "ucFD_ErrorCount"},
    {"stXfrpc",
     "ucFD_Enable__xf ucFD_TcpEnable ucFD_RtspEnable strFD_ServerAddr usFD_ServerPort__xf "
     "strFD_Token usFD_TcpRemotePort usFD_RtspRemotePort uiFD_AutoStopSec ucFD_WebEnable "
     "strFD_WebSubdomain usFD_TcpLocalPort ucFD_ForceUpdate"},
    {"stFtp", "strFD_Host usFD_Port__ftp strFD_User__ftp strFD_Pwd"},
    {"stTimingRec/stTimingRecDay/Day_0",
     "__rt_Day_0_s1 __rt_Day_0_e1 __rt_Day_0_s2 __rt_Day_0_e2 __rt_Day_0_t1 __rt_Day_0_t2"},
    {"stTimingRec/stTimingRecDay/Day_1",
     "__rt_Day_1_s1 __rt_Day_1_e1 __rt_Day_1_s2 __rt_Day_1_e2 __rt_Day_1_t1 __rt_Day_1_t2"},
    {"stTimingRec/stTimingRecDay/Day_2",
     "__rt_Day_2_s1 __rt_Day_2_e1 __rt_Day_2_s2 __rt_Day_2_e2 __rt_Day_2_t1 __rt_Day_2_t2"},
    {"stTimingRec/stTimingRecDay/Day_3",
     "__rt_Day_3_s1 __rt_Day_3_e1 __rt_Day_3_s2 __rt_Day_3_e2 __rt_Day_3_t1 __rt_Day_3_t2"},
    {"stTimingRec/stTimingRecDay/Day_4",
     "__rt_Day_4_s1 __rt_Day_4_e1 __rt_Day_4_s2 __rt_Day_4_e2 __rt_Day_4_t1 __rt_Day_4_t2"},
    {"stTimingRec/stTimingRecDay/Day_5",
     "__rt_Day_5_s1 __rt_Day_5_e1 __rt_Day_5_s2 __rt_Day_5_e2 __rt_Day_5_t1 __rt_Day_5_t2"},
    {"stTimingRec/stTimingRecDay/Day_6",
     "__rt_Day_6_s1 __rt_Day_6_e1 __rt_Day_6_s2 __rt_Day_6_e2 __rt_Day_6_t1 __rt_Day_6_t2"},
    {"stTimingRec/stTimingRecDay/Day_7",
     "__rt_Day_7_s1 __rt_Day_7_e1 __rt_Day_7_s2 __rt_Day_7_e2 __rt_Day_7_t1 __rt_Day_7_t2"},
    {"stMQTT/stMQTTTopic/TopicNum_0", "__mq0_pub __mq0_sub"},
    {"stMQTT/stMQTTTopic/TopicNum_1", "__mq1_pub __mq1_sub"},
    {"stTempAlarm/stTempAlarmPara/Temp_0",
     "__temp0_ucFD_TempType __temp0_ucFD_LowTempEnable __temp0_fFD_LowTemp "
     "__temp0_ucFD_HighTempEnable __temp0_fFD_HighTemp"},
    {"stTempAlarm/stTempAlarmPara/Temp_1",
     "__temp1_ucFD_TempType __temp1_ucFD_LowTempEnable __temp1_fFD_LowTemp "
     "__temp1_ucFD_HighTempEnable __temp1_fFD_HighTemp"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_0",
     "__iin0_ucIOEnable __iin0_ucIONumber __iin0_ucIOLevel __iin0_ucIOFunc __iin0_usIOLast "
     "__ali0_ucIOEnable __ali0_ucIOLevel __ali0_ucIOFunc"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_1",
     "__iin1_ucIOEnable __iin1_ucIONumber __iin1_ucIOLevel __iin1_ucIOFunc __iin1_usIOLast "
     "__ali1_ucIOEnable __ali1_ucIOLevel __ali1_ucIOFunc"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_2",
     "__iin2_ucIOEnable __iin2_ucIONumber __iin2_ucIOLevel __iin2_ucIOFunc __iin2_usIOLast "
     "__ali2_ucIOEnable __ali2_ucIOLevel __ali2_ucIOFunc"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_3",
     "__iin3_ucIOEnable __iin3_ucIONumber __iin3_ucIOLevel __iin3_ucIOFunc __iin3_usIOLast "
     "__ali3_ucIOEnable __ali3_ucIOLevel __ali3_ucIOFunc"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_4",
     "__iin4_ucIOEnable __iin4_ucIONumber __iin4_ucIOLevel __iin4_ucIOFunc __iin4_usIOLast"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_5",
     "__iin5_ucIOEnable __iin5_ucIONumber __iin5_ucIOLevel __iin5_ucIOFunc __iin5_usIOLast"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_6",
     "__iin6_ucIOEnable __iin6_ucIONumber __iin6_ucIOLevel __iin6_ucIOFunc __iin6_usIOLast"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_7",
     "__iin7_ucIOEnable __iin7_ucIONumber __iin7_ucIOLevel __iin7_ucIOFunc __iin7_usIOLast"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_8",
     "__iin8_ucIOEnable __iin8_ucIONumber __iin8_ucIOLevel __iin8_ucIOFunc __iin8_usIOLast"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_9",
     "__iin9_ucIOEnable __iin9_ucIONumber __iin9_ucIOLevel __iin9_ucIOFunc __iin9_usIOLast"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_10",
     "__iin10_ucIOEnable __iin10_ucIONumber __iin10_ucIOLevel __iin10_ucIOFunc __iin10_usIOLast"},
    {"stAlarmIn/stAlarmInIO/AlarmIO_11",
     "__iin11_ucIOEnable __iin11_ucIONumber __iin11_ucIOLevel __iin11_ucIOFunc __iin11_usIOLast"},
    {"stAlarmIn",
     "usAlarmDelay usAlarmInterval ucADC1Func ucADC2Func usHPX33MaxVoltage usHPX33MaxHeight"},
    {"stSerial/stSerialChnPara/SerialChn_0",
     "__ser0_ucFD_DataMode __ser0_ucFD_Protocol __ser0_uiBaudRate __ser0_ucDataBit "
     "__ser0_ucParity __ser0_ucStopBit __ser0_ucCount"},
    {"stSerial/stSerialChnPara/SerialChn_1",
     "__ser1_ucFD_DataMode __ser1_ucFD_Protocol __ser1_uiBaudRate __ser1_ucDataBit "
     "__ser1_ucParity __ser1_ucStopBit __ser1_ucCount"},
    {"stSerial/stSerialChnPara/SerialChn_2",
     "__ser2_ucFD_DataMode __ser2_ucFD_Protocol __ser2_uiBaudRate __ser2_ucDataBit "
     "__ser2_ucParity __ser2_ucStopBit __ser2_ucCount"},
    {"stSerialBox/Idx/Idx_0",
     "__box0_DataMode __box0_Protocol __box0_BaudRate __box0_DataBit __box0_Parity "
     "__box0_StopBit __box0_Count"},
    {"stSerialBox/Idx/Idx_1",
     "__box1_DataMode __box1_Protocol __box1_BaudRate __box1_DataBit __box1_Parity "
     "__box1_StopBit __box1_Count"},
    {"stSerialBox/Idx/Idx_2",
     "__box2_DataMode __box2_Protocol __box2_BaudRate __box2_DataBit __box2_Parity "
     "__box2_StopBit __box2_Count"},
    {"stSerialBox/Idx/Idx_3",
     "__box3_DataMode __box3_Protocol __box3_BaudRate __box3_DataBit __box3_Parity "
     "__box3_StopBit __box3_Count"},
    {"stSerialBox/Idx/Idx_4",
     "__box4_DataMode __box4_Protocol __box4_BaudRate __box4_DataBit __box4_Parity "
     "__box4_StopBit __box4_Count"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0/stAlarmOutIO",
     "__ali0_ucIONumber __olo0_ucIOLevel __olo0_ucIOFunc"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0",
     "__ali0_usAlarmSnapCh __ali0_usAlarmRecordCh __ali0_usAlarmSendCh __ali0_usViewChnNo "
     "__ali0_ucAlarmRecordType __ali0_usAlarmRecordLast"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_1/stAlarmOutIO",
     "__ali1_ucIONumber __olo1_ucIOLevel __olo1_ucIOFunc"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_1",
     "__ali1_usAlarmSnapCh __ali1_usAlarmRecordCh __ali1_usAlarmSendCh __ali1_usViewChnNo "
     "__ali1_ucAlarmRecordType __ali1_usAlarmRecordLast"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_2/stAlarmOutIO", "__ali2_ucIONumber"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_2",
     "__ali2_usAlarmSnapCh __ali2_usAlarmRecordCh __ali2_usAlarmSendCh __ali2_usViewChnNo "
     "__ali2_ucAlarmRecordType __ali2_usAlarmRecordLast"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_3/stAlarmOutIO", "__ali3_ucIONumber"},
    {"stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_3",
     "__ali3_usAlarmSnapCh __ali3_usAlarmRecordCh __ali3_usAlarmSendCh __ali3_usViewChnNo "
     "__ali3_ucAlarmRecordType __ali3_usAlarmRecordLast"},
    {"stAIAlphaVision",
     "fFD_ADASScoreThreshold uiFD_ADASWarningCheckTime uiFD_ADASWarningInterval"},
    {"stAiFace",
     "fFD_Similar usFD_NoFaceTOut usFD_MOkTOut ucFD_MFailTryMax usFD_MFailTOut usFD_ReportBit"},
};
// clang-format on

}  // namespace

// Each row pairs one element path, whose levels are separated by '/', with its attribute names,
// separated by single spaces. The rows are kept in the order each path first occurs, which is not
// tree order. A child can come before its parent, as
// "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0/stAlarmOutIO" does before
// "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0". A parent can also come after all its
// children, as "stAlarmIn" does after "stAlarmIn/stAlarmInIO/AlarmIO_11". Code reading the table
// must not assume parents come first.
std::span<const ElementRows> elementTable() {
  // The rows are a static constexpr array, so the returned span points at read-only data valid for
  // the life of the program. Each call returns the same view without copying. A name's path is
  // found by scanning the rows and splitting each names string on single spaces. A name may share
  // a stem with one under another path, such as "strFD_SSID" under "stWifi" and "strFD_SSID__ap"
  // under "stWifiAp". Lookups therefore compare whole words, not prefixes.
  return rows;
}

}  // namespace varnello::base
