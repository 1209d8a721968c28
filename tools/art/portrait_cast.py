"""Who is drawn how: one entry per portrait. Ids are the picture names (Portraits/<id>);
conversations point an actor's portrait at them. From the second case on, an id is the toneless
pinyin of the person's full name as the case's story bible writes it, run together (林志誠 ->
linzhicheng), or of the role for someone the bible names only by role (賴伯伯 -> laibobo)."""
from palette import HAIR, P, SKIN

RECURRING_AND_CASE_1 = {
    # recurring cast
    # 菜鳥調查員（玩家）
    "rookie": dict(skin=SKIN["light"], hair=HAIR["black"], style="tousled", mood="worried",
                   mouth="smile", outfit="jacket", colour=P["navy"]),
    # 老葛 葛岳
    "laoge": dict(skin=SKIN["warm"], hair=HAIR["grey"], style="receding", mood="calm",
                  mouth="flat", outfit="jacket", colour="#7D8593", eyes="half", lines=True,
                  extras=("stubble", "thermos")),
    # 范明珠組長
    "manager": dict(skin=SKIN["light"], hair=HAIR["black"], style="bob", mood="stern",
                    mouth="flat", outfit="suit", colour=P["night"], lines=True,
                    extras=("glasses",)),
    # 高子翔
    "gao": dict(skin=SKIN["tan"], hair=HAIR["brown"], style="spiky", mood="happy", mouth="grin",
                outfit="jacket", colour=P["crimson"]),
    # 蘇可晴法醫
    "su": dict(skin=SKIN["light"], hair=HAIR["brown"], style="bun", mood="happy", mouth="smile",
               outfit="labcoat", colour=P["white"]),
    # 阿哲 陳哲宇
    "azhe": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="happy",
                 mouth="smile", outfit="forensic", colour=P["slate"], extras=("glasses",)),
    # 孫警員
    "sun": dict(skin=SKIN["tan"], hair=HAIR["grey"], style="short", mood="stern", mouth="flat",
                outfit="uniform", colour=P["navy"], hat="police", lines=True,
                extras=("moustache",)),
    # chapter 1
    # 羅志遠店長
    "luo": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="calm", mouth="smile",
                outfit="store", colour=P["teal"], lines=True, extras=("glasses",)),
    # 鄭國榮
    "zheng": dict(skin=SKIN["warm"], hair=HAIR["black"], style="slick", mood="happy",
                  mouth="grin", outfit="suit", colour="#5B6475", lines=True),
    # 邱小葵
    "xiaokui": dict(skin=SKIN["light"], hair=HAIR["brown"], style="ponytail", mood="worried",
                    mouth="worried", outfit="store", colour=P["teal"], extras=("milk_tea",)),
    # 黃阿彪（620 寬）
    "abiao": dict(skin=SKIN["tan"], hair=HAIR["grey"], style="bald", mood="stern", mouth="open",
                  outfit=None, colour=None, hat="towel", lines=True, width=620,
                  extras=("flush", "blanket")),
    # 杜家豪
    "jiahao": dict(skin=SKIN["light"], hair=HAIR["black"], style="messy", mood="sleepy",
                   mouth="flat", outfit="hoodie", colour="#6B5B95", eyes="half",
                   extras=("headset",)),
    # 阿杰
    "ajie": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="sleepy",
                 mouth="worried", outfit="store", colour=P["teal"], eyes="half", hat="store"),
}

# The swindler of the second case is one man under three names: one face (skin, brows, the mole
# under his mouth), changed only by hair, clothes and mood.
SWINDLER = dict(skin=SKIN["warm"], hair=HAIR["black"])

CASE_2 = {
    # 方美娟（回憶中，戴著那對翠玉耳環）
    "fangmeijuan": dict(skin=SKIN["light"], hair=HAIR["grey"], style="perm", mood="happy",
                        mouth="smile", outfit="dress", colour="#2F6B4F", lines=True,
                        extras=("jade_earrings",)),
    # 林志誠：自稱調音師的斯文男友
    "linzhicheng": dict(SWINDLER, style="slick", mood="happy", mouth="smile", outfit="vest",
                        colour="#7A5A44", extras=("mole", "glasses")),
    # 何文彬：鴨舌帽、灰外套，拿著偽造的身分證去當舖
    "hewenbin": dict(SWINDLER, style="short", mood="calm", mouth="flat", outfit="jacket",
                     colour="#7D8593", hat="cap_grey", extras=("mole",)),
    # 唐子謙：本名，躲在漁具倉庫，被揭穿時語氣變冷
    "tangziqian": dict(SWINDLER, style="messy", mood="stern", mouth="flat", outfit="jacket",
                       colour=P["night"], eyes="half", extras=("mole", "stubble")),
    # 鄭阿桃（阿桃姨）：愛聊天的清潔阿姨
    "zhengatao": dict(skin=SKIN["warm"], hair=HAIR["black"], style="perm", mood="worried",
                      mouth="open", outfit="apron", colour="#D97A9A", lines=True),
    # 賴伯伯：耳背的退休郵差，拿著要還的雨傘（560 寬）
    "laibobo": dict(skin=SKIN["warm"], hair=HAIR["white"], style="bald", mood="worried",
                    mouth="open", outfit="cardigan", colour="#5E7A5A", lines=True, width=560,
                    extras=("ear_hand", "umbrella")),
    # 白玉琴：合唱團團長
    "baiyuqin": dict(skin=SKIN["light"], hair=HAIR["grey"], style="bob", mood="stern",
                     mouth="frown", outfit="blouse", colour="#6B5B95", lines=True,
                     extras=("scarf",)),
    # 石永泰（石老闆）：永泰當舖老闆，放大鏡從不離眼
    "shiyongtai": dict(skin=SKIN["warm"], hair=HAIR["grey"], style="receding", mood="happy",
                       mouth="smile", outfit="tunic", colour="#5B3F46", lines=True,
                       extras=("loupe",)),
    # 葉佳蓉：短租套房的房東
    "yejiarong": dict(skin=SKIN["light"], hair=HAIR["brown"], style="long", mood="worried",
                      mouth="worried", outfit="cardigan", colour="#E6B8A2", extras=("keys",)),
    # 唐阿水：阿水漁具行老闆
    "tangashui": dict(skin=SKIN["tan"], hair=HAIR["grey"], style="short", mood="worried",
                      mouth="frown", outfit="fishing_vest", colour="#7A8A52", lines=True,
                      extras=("stubble",)),
    # 方美玲：方美娟的妹妹，電話中
    "fangmeiling": dict(skin=SKIN["light"], hair=HAIR["black"], style="perm", mood="worried",
                        mouth="worried", outfit="blouse", colour="#3F7CC9", lines=True,
                        eyes="closed", extras=("phone_call",)),
}

CASE_3 = {
    # 游金水（回憶中）：固執、驕傲的焙茶老師傅
    "youjinshui": dict(skin=SKIN["tan"], hair=HAIR["white"], style="bald", mood="stern",
                       mouth="frown", outfit="tunic", colour="#2A568F", lines=True,
                       extras=("moustache",)),
    # 邱福生（阿福）：安靜的學徒，總是先遞上一杯熱茶
    "qiufusheng": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="calm",
                       mouth="smile", outfit="apron", colour="#5E6B52", eyes="half",
                       extras=("tea_tray",)),
    # 游志明：賣茶的兒子，宿醉
    "youzhiming": dict(skin=SKIN["warm"], hair=HAIR["black"], style="messy", mood="stern",
                       mouth="frown", outfit="polo", colour="#8C6A3F", eyes="half", lines=True,
                       extras=("stubble",)),
    # 游小禾：高一生，忍著不哭
    "youxiaohe": dict(skin=SKIN["light"], hair=HAIR["black"], style="ponytail", mood="worried",
                      mouth="flat", outfit="school", colour=P["navy"]),
    # 簡欣怡：度假村開發公司的專案經理
    "jianxinyi": dict(skin=SKIN["light"], hair=HAIR["black"], style="bob", mood="stern",
                      mouth="flat", outfit="blazer", colour="#3A3F4F", extras=("tablet",)),
    # 戴明仁：戴記茶行老闆
    "daimingren": dict(skin=SKIN["warm"], hair=HAIR["black"], style="receding", mood="worried",
                       mouth="worried", outfit="vest", colour="#8A3F3F", lines=True,
                       extras=("glasses", "tea_cup")),
    # 計程車司機 王大哥：載游志明回家的司機（身分稱呼）
    "wangdage": dict(skin=SKIN["tan"], hair=HAIR["black"], style="short",
                                   mood="happy", mouth="grin", outfit="work_shirt",
                                   colour="#8FB3D9", hat="cap_navy", lines=True,
                                   extras=("towel_neck",)),
}

CASE_4 = {
    # 韓國棟（回憶中）：大嗓門、金錶、愛拍人肩膀
    "hanguodong": dict(skin=SKIN["warm"], hair=HAIR["black"], style="slick", mood="happy",
                       mouth="grin", outfit="suit", colour="#2E3340", lines=True,
                       extras=("gold_watch",)),
    # 洪振宇：舉著龍珠的龍珠手（620 寬）
    "hongzhenyu": dict(skin=SKIN["warm"], hair=HAIR["black"], style="short", mood="calm",
                       mouth="flat", outfit="dragon_team", colour=P["crimson"], width=620,
                       extras=("pearl_pole",)),
    # 洪振宏：右手一直戴著手套
    "hongzhenhong": dict(skin=SKIN["warm"], hair=HAIR["black"], style="spiky", mood="worried",
                         mouth="frown", outfit="dragon_team", colour=P["crimson"],
                         extras=("glove",)),
    # 洪秀娥：洪記燈籠的老闆娘，一邊說話一邊綁燈籠骨架
    "hongxiue": dict(skin=SKIN["light"], hair=HAIR["grey"], style="bun", mood="worried",
                     mouth="worried", outfit="apron", colour="#7E3B75", lines=True,
                     extras=("lantern_frame",)),
    # 蔡萬福（蔡團長）：金鱗舞龍隊團長
    "caiwanfu": dict(skin=SKIN["tan"], hair=HAIR["grey"], style="bald", mood="happy",
                     mouth="grin", outfit="dragon_team", colour=P["crimson_dark"], lines=True,
                     extras=("moustache", "towel_neck")),
    # 李龍生（阿龍）：舞龍尾的年輕隊員
    "lilongsheng": dict(skin=SKIN["light"], hair=HAIR["black"], style="messy", mood="worried",
                        mouth="open", outfit="dragon_team", colour=P["crimson"],
                        extras=("sweat",)),
    # 蔣月桂（蔣阿嬤）：賣糖葫蘆的阿嬤
    "jiangyuegui": dict(skin=SKIN["tan"], hair=HAIR["white"], style="bun", mood="happy",
                        mouth="smile", outfit="apron", colour="#3F7CC9", lines=True,
                        extras=("tanghulu",)),
    # 周宇辰（小胖）：拍燈會影片的小學生
    "zhouyuchen": dict(skin=SKIN["light"], hair=HAIR["black"], style="tousled", mood="happy",
                       mouth="grin", outfit="hoodie", colour=P["amber_dark"], extras=("flush", "filming_phone")),
    # 清潔人員：燈會收場時打掃廣場的阿姨
    "qingjierenyuan": dict(skin=SKIN["tan"], hair=HAIR["grey"], style="bun", mood="calm",
                           mouth="smile", outfit="work_shirt", colour="#4E8B6A", lines=True),
    # 隊員：金鱗舞龍隊的另一位隊員
    "duiyuan": dict(skin=SKIN["warm"], hair=HAIR["black"], style="messy", mood="calm",
                    mouth="flat", outfit="dragon_team", colour=P["crimson"]),
    # 孟筱雯：韓國棟的秘書
    "mengxiaowen": dict(skin=SKIN["light"], hair=HAIR["brown"], style="long", mood="calm",
                        mouth="flat", outfit="blazer", colour="#5B6475",
                        extras=("glasses", "folder", "lanyard")),
}

CAST = dict(RECURRING_AND_CASE_1, **CASE_2, **CASE_3, **CASE_4)
