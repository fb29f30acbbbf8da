PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE Sys_user (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  User_name TEXT COLLATE NOCASE CHECK (length(User_name) <= 50) NOT NULL,
  password TEXT COLLATE NOCASE CHECK (length(password) <= 255),
  telephone TEXT COLLATE NOCASE CHECK (length(telephone) <= 50),
  email TEXT COLLATE NOCASE CHECK (length(email) <= 50),
  User_Group TEXT COLLATE NOCASE CHECK (length(User_Group) <= 50),
  Remark TEXT COLLATE NOCASE CHECK (length(Remark) <= 255),
  type INTEGER NOT NULL DEFAULT 1
);
INSERT INTO Sys_user VALUES(1,'管理员组',NULL,'','','0','系统管理员',0);
INSERT INTO Sys_user VALUES(2,'超级用户','$argon2id$v=19$m=65536,t=2,p=1$Un+nRNMIhs9AcJH+FgNJhg$XqGHziBJ4PeA1IgpZKWDWcnRQuwblu2FAwG3T5TxWno','','','管理员组','系统内置的超级用户',1);
INSERT INTO Sys_user VALUES(3,'财务组','','','','0','财务人员',0);
INSERT INTO Sys_user VALUES(4,'张会计','','13800000000','zhang@example.cn','财务组','',1);
CREATE TABLE Sys_Operation_Table (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Action_Name TEXT COLLATE NOCASE CHECK (length(Action_Name) <= 50) NOT NULL,
  Action_Title TEXT COLLATE NOCASE CHECK (length(Action_Title) <= 50),
  Form_Name TEXT COLLATE NOCASE CHECK (length(Form_Name) <= 50) NOT NULL,
  Parent_Model TEXT COLLATE NOCASE CHECK (length(Parent_Model) <= 50),
  Parent_ID TEXT COLLATE NOCASE CHECK (length(Parent_ID) <= 50),
  isControl INTEGER
);
INSERT INTO Sys_Operation_Table VALUES(1,'action_input_bill','填制单据','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(2,'action_query_bill','单据查询','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(3,'action_stat_report','统计报表','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(4,'action_base_info','基本资料','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(5,'action15','支出管理','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(6,'action22','订货单','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(7,'action21','报价单管理','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(8,'action1','填制订货记录表','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(9,'action4','填制出货单','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(10,'action5','查询订货记录表','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(11,'action6','查询生产作业单','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(12,'action7','查询出仓单','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(13,'action8','查询收据','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(14,'action9','支出统计','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(15,'action10','收入统计','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(16,'action11','利润统计','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(17,'action12','管理客户档案','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(18,'action23','供应商管理','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(19,'action24','计量单位','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(20,'action13','管理系统参数表','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(21,'action14','单价表默认值','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(22,'action16','支出管理-运输费','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(23,'action17','支出管理-工资','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(24,'action18','支出管理-日杂项','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(25,'action19','支出管理-汇款','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(26,'action_manusystemsetting','系统选项菜单','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(27,'action_manuhelp','帮助菜单','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(28,'action_loginagain','系统设置菜单-重新登陆','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(29,'action_manuitempowermanger','系统设置菜单-用户权限管理','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(30,'action_syscorpinfo','系统设置菜单-使用单位资料','main_frm','main_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(31,'action_changepassword','系统设置菜单-修改密码','main_frm','main_frm','-1',0);
INSERT INTO Sys_Operation_Table VALUES(32,'action_saveoperation','保存权限设置','sys_user_operation_frm','action_manuitempowermanger','29',1);
INSERT INTO Sys_Operation_Table VALUES(33,'action_adduser','增加用户','sys_user_operation_frm','action_manuitempowermanger','29',1);
INSERT INTO Sys_Operation_Table VALUES(34,'action_addgroup','增加组','sys_user_operation_frm','action_manuitempowermanger','29',1);
INSERT INTO Sys_Operation_Table VALUES(35,'action_deleteuser','删除','sys_user_operation_frm','action_manuitempowermanger','29',1);
INSERT INTO Sys_Operation_Table VALUES(36,'action_edit','修改','sys_currcorpinfo_frm','action_syscorpinfo','30',1);
INSERT INTO Sys_Operation_Table VALUES(37,'action_save','保存','sys_currcorpinfo_frm','action_syscorpinfo','30',1);
INSERT INTO Sys_Operation_Table VALUES(38,'action_cancel','取消修改','sys_currcorpinfo_frm','action_syscorpinfo','30',1);
INSERT INTO Sys_Operation_Table VALUES(39,'action_add','添加','sys_tablefieldstatus_frm','action13','20',1);
INSERT INTO Sys_Operation_Table VALUES(40,'action_delete','删除','sys_tablefieldstatus_frm','action13','20',1);
INSERT INTO Sys_Operation_Table VALUES(41,'action_select','选择','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(42,'action_checkreturnvalue','退出时判断返回值','form_client_list','action12','17',0);
INSERT INTO Sys_Operation_Table VALUES(43,'action_addcustomer','新建客户','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(44,'action_editcustomer','修改客户','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(45,'action_deletecustomer','删除客户','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(46,'action_savecustomer','保存客户','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(47,'action_customerprice','单价表','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(48,'action_orderformlist','订货记录','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(49,'action1','打印地址','form_client_list','action12','17',1);
INSERT INTO Sys_Operation_Table VALUES(50,'action_edit','修改','form_client_edit','action_editcustomer','44',1);
INSERT INTO Sys_Operation_Table VALUES(51,'action_save','保存','form_client_edit','action_editcustomer','44',1);
INSERT INTO Sys_Operation_Table VALUES(52,'action_cancel','取消修改','form_client_edit','action_editcustomer','44',1);
INSERT INTO Sys_Operation_Table VALUES(53,'action_select','选择','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(54,'action_checkreturnvalue','退出时判断返回值','form_provider_list','action23','18',0);
INSERT INTO Sys_Operation_Table VALUES(55,'action_addcustomer','新建客户','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(56,'action_editcustomer','修改客户','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(57,'action_deletecustomer','删除客户','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(58,'action_savecustomer','保存客户','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(59,'action_customerprice','单价表','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(60,'action_orderformlist','订货记录','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(61,'action1','打印地址','form_provider_list','action23','18',1);
INSERT INTO Sys_Operation_Table VALUES(62,'action_edit','修改','form_provider_edit','action_editcustomer','56',1);
INSERT INTO Sys_Operation_Table VALUES(63,'action_save','保存','form_provider_edit','action_editcustomer','56',1);
INSERT INTO Sys_Operation_Table VALUES(64,'action_cancel','取消修改','form_provider_edit','action_editcustomer','56',1);
INSERT INTO Sys_Operation_Table VALUES(65,'action_addgoods','新建商品','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(66,'action_editgoods','修改商品','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(67,'action_deletegoods','删除商品','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(68,'action_addgroup','增加分类','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(69,'action_editgroup','编辑分类','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(70,'action_deletegroup','删除分类','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(71,'action_selectgoodsfinish','商品选择完毕','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(72,'action_selectgoodsintolist','添加商品到选择列表','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(73,'action_selectgoodsouttolist','从选择列表中移除商品','base_goods_frm','base_goods_frm','-1',1);
INSERT INTO Sys_Operation_Table VALUES(74,'action_save','保存','frm_goods_edit','action_editgoods','66',1);
INSERT INTO Sys_Operation_Table VALUES(75,'action_saveandexit','保存并退出','frm_goods_edit','action_editgoods','66',1);
INSERT INTO Sys_Operation_Table VALUES(76,'action_addgoods','增加下个商品','frm_goods_edit','action_editgoods','66',1);
INSERT INTO Sys_Operation_Table VALUES(77,'action_cancle','取消','frm_goods_edit','action_editgoods','66',1);
INSERT INTO Sys_Operation_Table VALUES(78,'action_exit','退出','frm_goods_edit','action_editgoods','66',1);
INSERT INTO Sys_Operation_Table VALUES(79,'action_selectprovider','选择供应商','frm_goods_edit','action_editgoods','66',1);
INSERT INTO Sys_Operation_Table VALUES(80,'action_add','增加','base_unit_frm','action24','19',1);
INSERT INTO Sys_Operation_Table VALUES(81,'action_delete','删除','base_unit_frm','action24','19',1);
INSERT INTO Sys_Operation_Table VALUES(82,'action_save','保存','base_unit_frm','action24','19',1);
INSERT INTO Sys_Operation_Table VALUES(83,'action_edit','编辑','base_unit_frm','action24','19',1);
INSERT INTO Sys_Operation_Table VALUES(84,'action_select','选取','base_unit_frm','action24','19',1);
CREATE TABLE Sys_user_Operation (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  User_name TEXT COLLATE NOCASE CHECK (length(User_name) <= 50) NOT NULL,
  Action_id INTEGER NOT NULL
);
INSERT INTO Sys_user_Operation VALUES(1,'管理员组',1);
INSERT INTO Sys_user_Operation VALUES(2,'管理员组',2);
INSERT INTO Sys_user_Operation VALUES(3,'管理员组',3);
INSERT INTO Sys_user_Operation VALUES(4,'管理员组',4);
INSERT INTO Sys_user_Operation VALUES(5,'管理员组',5);
INSERT INTO Sys_user_Operation VALUES(6,'管理员组',6);
INSERT INTO Sys_user_Operation VALUES(7,'管理员组',7);
INSERT INTO Sys_user_Operation VALUES(8,'管理员组',8);
INSERT INTO Sys_user_Operation VALUES(9,'管理员组',9);
INSERT INTO Sys_user_Operation VALUES(10,'管理员组',10);
INSERT INTO Sys_user_Operation VALUES(11,'管理员组',11);
INSERT INTO Sys_user_Operation VALUES(12,'管理员组',12);
INSERT INTO Sys_user_Operation VALUES(13,'管理员组',13);
INSERT INTO Sys_user_Operation VALUES(14,'管理员组',14);
INSERT INTO Sys_user_Operation VALUES(15,'管理员组',15);
INSERT INTO Sys_user_Operation VALUES(16,'管理员组',16);
INSERT INTO Sys_user_Operation VALUES(17,'管理员组',17);
INSERT INTO Sys_user_Operation VALUES(18,'管理员组',18);
INSERT INTO Sys_user_Operation VALUES(19,'管理员组',19);
INSERT INTO Sys_user_Operation VALUES(20,'管理员组',20);
INSERT INTO Sys_user_Operation VALUES(21,'管理员组',21);
INSERT INTO Sys_user_Operation VALUES(22,'管理员组',22);
INSERT INTO Sys_user_Operation VALUES(23,'管理员组',23);
INSERT INTO Sys_user_Operation VALUES(24,'管理员组',24);
INSERT INTO Sys_user_Operation VALUES(25,'管理员组',25);
INSERT INTO Sys_user_Operation VALUES(26,'管理员组',26);
INSERT INTO Sys_user_Operation VALUES(27,'管理员组',27);
INSERT INTO Sys_user_Operation VALUES(28,'管理员组',28);
INSERT INTO Sys_user_Operation VALUES(29,'管理员组',29);
INSERT INTO Sys_user_Operation VALUES(30,'管理员组',30);
INSERT INTO Sys_user_Operation VALUES(31,'管理员组',31);
INSERT INTO Sys_user_Operation VALUES(32,'管理员组',32);
INSERT INTO Sys_user_Operation VALUES(33,'管理员组',33);
INSERT INTO Sys_user_Operation VALUES(34,'管理员组',34);
INSERT INTO Sys_user_Operation VALUES(35,'管理员组',35);
INSERT INTO Sys_user_Operation VALUES(36,'管理员组',36);
INSERT INTO Sys_user_Operation VALUES(37,'管理员组',37);
INSERT INTO Sys_user_Operation VALUES(38,'管理员组',38);
INSERT INTO Sys_user_Operation VALUES(39,'管理员组',39);
INSERT INTO Sys_user_Operation VALUES(40,'管理员组',40);
INSERT INTO Sys_user_Operation VALUES(41,'管理员组',41);
INSERT INTO Sys_user_Operation VALUES(42,'管理员组',42);
INSERT INTO Sys_user_Operation VALUES(43,'管理员组',43);
INSERT INTO Sys_user_Operation VALUES(44,'管理员组',44);
INSERT INTO Sys_user_Operation VALUES(45,'管理员组',45);
INSERT INTO Sys_user_Operation VALUES(46,'管理员组',46);
INSERT INTO Sys_user_Operation VALUES(47,'管理员组',47);
INSERT INTO Sys_user_Operation VALUES(48,'管理员组',48);
INSERT INTO Sys_user_Operation VALUES(49,'管理员组',49);
INSERT INTO Sys_user_Operation VALUES(50,'管理员组',50);
INSERT INTO Sys_user_Operation VALUES(51,'管理员组',51);
INSERT INTO Sys_user_Operation VALUES(52,'管理员组',52);
INSERT INTO Sys_user_Operation VALUES(53,'管理员组',53);
INSERT INTO Sys_user_Operation VALUES(54,'管理员组',54);
INSERT INTO Sys_user_Operation VALUES(55,'管理员组',55);
INSERT INTO Sys_user_Operation VALUES(56,'管理员组',56);
INSERT INTO Sys_user_Operation VALUES(57,'管理员组',57);
INSERT INTO Sys_user_Operation VALUES(58,'管理员组',58);
INSERT INTO Sys_user_Operation VALUES(59,'管理员组',59);
INSERT INTO Sys_user_Operation VALUES(60,'管理员组',60);
INSERT INTO Sys_user_Operation VALUES(61,'管理员组',61);
INSERT INTO Sys_user_Operation VALUES(62,'管理员组',62);
INSERT INTO Sys_user_Operation VALUES(63,'管理员组',63);
INSERT INTO Sys_user_Operation VALUES(64,'管理员组',64);
INSERT INTO Sys_user_Operation VALUES(65,'管理员组',65);
INSERT INTO Sys_user_Operation VALUES(66,'管理员组',66);
INSERT INTO Sys_user_Operation VALUES(67,'管理员组',67);
INSERT INTO Sys_user_Operation VALUES(68,'管理员组',68);
INSERT INTO Sys_user_Operation VALUES(69,'管理员组',69);
INSERT INTO Sys_user_Operation VALUES(70,'管理员组',70);
INSERT INTO Sys_user_Operation VALUES(71,'管理员组',71);
INSERT INTO Sys_user_Operation VALUES(72,'管理员组',72);
INSERT INTO Sys_user_Operation VALUES(73,'管理员组',73);
INSERT INTO Sys_user_Operation VALUES(74,'管理员组',74);
INSERT INTO Sys_user_Operation VALUES(75,'管理员组',75);
INSERT INTO Sys_user_Operation VALUES(76,'管理员组',76);
INSERT INTO Sys_user_Operation VALUES(77,'管理员组',77);
INSERT INTO Sys_user_Operation VALUES(78,'管理员组',78);
INSERT INTO Sys_user_Operation VALUES(79,'管理员组',79);
INSERT INTO Sys_user_Operation VALUES(80,'管理员组',80);
INSERT INTO Sys_user_Operation VALUES(81,'管理员组',81);
INSERT INTO Sys_user_Operation VALUES(82,'管理员组',82);
INSERT INTO Sys_user_Operation VALUES(83,'管理员组',83);
INSERT INTO Sys_user_Operation VALUES(84,'管理员组',84);
INSERT INTO Sys_user_Operation VALUES(85,'财务组',1);
INSERT INTO Sys_user_Operation VALUES(86,'财务组',2);
CREATE TABLE temp_User_Operation (
  id INTEGER NOT NULL PRIMARY KEY,
  action_name TEXT COLLATE NOCASE CHECK (length(action_name) <= 50),
  action_title TEXT COLLATE NOCASE CHECK (length(action_title) <= 50),
  form_name TEXT COLLATE NOCASE CHECK (length(form_name) <= 50),
  parent_model TEXT COLLATE NOCASE CHECK (length(parent_model) <= 50),
  parent_id TEXT COLLATE NOCASE CHECK (length(parent_id) <= 50),
  isControl INTEGER,
  user_name TEXT COLLATE NOCASE CHECK (length(user_name) <= 50),
  img_no INTEGER
);
INSERT INTO temp_User_Operation VALUES(1,'action1','报价单','main_frm','main_frm','-1',1,'张会计',0);
CREATE TABLE Sys_ID_Autoincrement (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  tablename TEXT COLLATE NOCASE CHECK (length(tablename) <= 50) NOT NULL,
  fieldname TEXT COLLATE NOCASE CHECK (length(fieldname) <= 50) NOT NULL,
  CurrID TEXT COLLATE NOCASE CHECK (length(CurrID) <= 50)
);
INSERT INTO Sys_ID_Autoincrement VALUES(1,'quotation_head','billno','BJ0000000000');
INSERT INTO Sys_ID_Autoincrement VALUES(2,'receipt_head','billno','AA0000000000');
INSERT INTO Sys_ID_Autoincrement VALUES(3,'orvane_order_form_head','order_form_code','AA0000000000');
INSERT INTO Sys_ID_Autoincrement VALUES(4,'orvane_work_form_head','work_form_code','0000000000');
INSERT INTO Sys_ID_Autoincrement VALUES(5,'orvane_order_form_detail','goods_code','0');
INSERT INTO Sys_ID_Autoincrement VALUES(6,'customer_provider','corp_code','00000');
INSERT INTO Sys_ID_Autoincrement VALUES(7,'goods','code','SP00000000');
INSERT INTO Sys_ID_Autoincrement VALUES(8,'unit','unit_code','UN000');
INSERT INTO Sys_ID_Autoincrement VALUES(9,'accountbook','databasename','UserAccountBook001');
CREATE TABLE Sys_Status_Describe_head (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  paramentname TEXT COLLATE NOCASE CHECK (length(paramentname) <= 225) NOT NULL,
  TableName TEXT COLLATE NOCASE CHECK (length(TableName) <= 50) NOT NULL,
  FieldName TEXT COLLATE NOCASE CHECK (length(FieldName) <= 50) NOT NULL,
  isSystem_Param INTEGER NOT NULL DEFAULT 0
);
INSERT INTO Sys_Status_Describe_head VALUES(1,'收据类型','Receipt_Head','BillType',1);
INSERT INTO Sys_Status_Describe_head VALUES(2,'费用名目','payout','subject',1);
INSERT INTO Sys_Status_Describe_head VALUES(3,'付款状态','Orvane_Order_Form_head','isPay',1);
INSERT INTO Sys_Status_Describe_head VALUES(4,'货品名称','Orvane_Order_Form_Detail','Goods_name',0);
INSERT INTO Sys_Status_Describe_head VALUES(5,'计量单位','Orvane_Order_Form_Detail','Goods_Unit',0);
INSERT INTO Sys_Status_Describe_head VALUES(6,'货品系列','Orvane_Order_Form_Detail','Goods_Type',0);
INSERT INTO Sys_Status_Describe_head VALUES(7,'锁具-型号','Orvane_Order_Form_Detail','Lock_Size',0);
INSERT INTO Sys_Status_Describe_head VALUES(8,'型材颜色','Orvane_Order_Form_Detail','Colour',0);
INSERT INTO Sys_Status_Describe_head VALUES(9,'货品规格-锁位','Orvane_Order_Form_Detail','Model_Lock_Position',0);
INSERT INTO Sys_Status_Describe_head VALUES(10,'玻璃-品种1','Orvane_Order_Form_Detail','Glass_Type',0);
INSERT INTO Sys_Status_Describe_head VALUES(11,'玻璃-品种2','Orvane_Order_Form_Detail','Glass_Type2',0);
INSERT INTO Sys_Status_Describe_head VALUES(12,'锁具-安装情况','Orvane_Order_Form_Detail','Lock_Install_Condition',0);
INSERT INTO Sys_Status_Describe_head VALUES(13,'产品跟踪','Orvane_Order_Form_Detail','Goods_Status',0);
CREATE TABLE Sys_Status_Describe (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ParamentName TEXT COLLATE NOCASE CHECK (length(ParamentName) <= 225) NOT NULL,
  StatusValue TEXT COLLATE NOCASE CHECK (length(StatusValue) <= 20) NOT NULL,
  StatusName TEXT COLLATE NOCASE CHECK (length(StatusName) <= 20),
  blank1_Str TEXT COLLATE NOCASE CHECK (length(blank1_Str) <= 50),
  blank2_Str TEXT COLLATE NOCASE CHECK (length(blank2_Str) <= 50),
  blank3_Int NUMERIC(18,2),
  blank4_Int NUMERIC(18,2),
  blank5_Int NUMERIC(18,2),
  blank6_Int NUMERIC(18,2)
);
INSERT INTO Sys_Status_Describe VALUES(1,'收据类型','0','订金收据',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(2,'收据类型','1','收款收据',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(3,'费用名目','0','运输费',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(4,'费用名目','1','工资',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(5,'费用名目','2','日杂费',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(6,'费用名目','3','汇款',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(7,'付款状态','0','未付清',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(8,'付款状态','1','已经付清余额',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(9,'产品跟踪','0','待生产',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(10,'产品跟踪','1','生产中',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(11,'产品跟踪','2','已完工',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(12,'产品跟踪','3','已出货',NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Sys_Status_Describe VALUES(13,'货品名称','0','平开门',NULL,NULL,1.5,NULL,NULL,NULL);
CREATE TABLE Sys_Corp (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Corp_name TEXT COLLATE NOCASE CHECK (length(Corp_name) <= 100),
  Corp_telephone TEXT COLLATE NOCASE CHECK (length(Corp_telephone) <= 50),
  Corp_address TEXT COLLATE NOCASE CHECK (length(Corp_address) <= 255),
  Tax_no TEXT COLLATE NOCASE CHECK (length(Tax_no) <= 50),
  Bank_code TEXT COLLATE NOCASE CHECK (length(Bank_code) <= 100),
  Linkman_name TEXT COLLATE NOCASE CHECK (length(Linkman_name) <= 50),
  Linkman_telephone TEXT COLLATE NOCASE CHECK (length(Linkman_telephone) <= 50),
  Linkman_email TEXT COLLATE NOCASE CHECK (length(Linkman_email) <= 100)
);
INSERT INTO Sys_Corp VALUES(1,'广州示例门窗有限公司','020-88886666','广州市天河区示例路1号','','','','','');
CREATE TABLE Client_group (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Class_name TEXT COLLATE NOCASE CHECK (length(Class_name) <= 50),
  Parent_id INTEGER NOT NULL DEFAULT -1,
  ico_no INTEGER DEFAULT 0,
  CorpType INTEGER NOT NULL DEFAULT 1
);
INSERT INTO Client_group VALUES(1,'全部客户',-1,0,0);
INSERT INTO Client_group VALUES(2,'华南客户',1,0,1);
CREATE TABLE Provider_group (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Class_name TEXT COLLATE NOCASE CHECK (length(Class_name) <= 50),
  Parent_id INTEGER NOT NULL DEFAULT -1,
  ico_no INTEGER DEFAULT 0,
  CorpType INTEGER NOT NULL DEFAULT 1
);
INSERT INTO Provider_group VALUES(1,'全部供应商',-1,0,0);
INSERT INTO Provider_group VALUES(2,'五金供应商',1,0,1);
CREATE TABLE goods_group (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Class_name TEXT COLLATE NOCASE CHECK (length(Class_name) <= 50),
  Class_Size TEXT COLLATE NOCASE CHECK (length(Class_Size) <= 50),
  Class_Unit TEXT COLLATE NOCASE CHECK (length(Class_Unit) <= 20),
  Parent_id INTEGER NOT NULL DEFAULT -1,
  ico_no INTEGER DEFAULT 0
);
INSERT INTO goods_group VALUES(1,'全部商品','','',-1,0);
INSERT INTO goods_group VALUES(2,'门锁','标准','把',1,0);
CREATE TABLE Client (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Corp_code TEXT COLLATE NOCASE CHECK (length(Corp_code) <= 20),
  Linkman_name TEXT COLLATE NOCASE CHECK (length(Linkman_name) <= 20),
  LinkMan_mobile TEXT COLLATE NOCASE CHECK (length(LinkMan_mobile) <= 20),
  LinkMan_Telephone TEXT COLLATE NOCASE CHECK (length(LinkMan_Telephone) <= 20),
  Linkman_foreign_telephone TEXT COLLATE NOCASE CHECK (length(Linkman_foreign_telephone) <= 30),
  Linkman_Fax TEXT COLLATE NOCASE CHECK (length(Linkman_Fax) <= 20),
  Linkman_Email TEXT COLLATE NOCASE CHECK (length(Linkman_Email) <= 50),
  Linkman_postalcode TEXT COLLATE NOCASE CHECK (length(Linkman_postalcode) <= 10),
  Linkman_country TEXT COLLATE NOCASE CHECK (length(Linkman_country) <= 20),
  Corp_name TEXT COLLATE NOCASE CHECK (length(Corp_name) <= 50),
  corp_Telephone TEXT COLLATE NOCASE CHECK (length(corp_Telephone) <= 50),
  Corp_address TEXT COLLATE NOCASE CHECK (length(Corp_address) <= 255),
  China_Linkman_name TEXT COLLATE NOCASE CHECK (length(China_Linkman_name) <= 20),
  QQ TEXT COLLATE NOCASE CHECK (length(QQ) <= 50),
  GroupClass INTEGER,
  remark TEXT COLLATE NOCASE CHECK (length(remark) <= 255),
  recipients TEXT COLLATE NOCASE CHECK (length(recipients) <= 50)
);
INSERT INTO Client VALUES(1,'00001','李经理','13900000001',NULL,NULL,NULL,NULL,NULL,NULL,'示例酒店',NULL,'深圳市福田区',NULL,NULL,2,'老客户',NULL);
INSERT INTO Client VALUES(2,'00002','王先生','13900000002',NULL,NULL,NULL,NULL,NULL,NULL,'示例宾馆',NULL,'佛山市',NULL,NULL,1,'',NULL);
CREATE TABLE Provider (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Corp_code TEXT COLLATE NOCASE CHECK (length(Corp_code) <= 20),
  remark TEXT COLLATE NOCASE CHECK (length(remark) <= 255),
  provider_name TEXT COLLATE NOCASE CHECK (length(provider_name) <= 50),
  provider_mobile TEXT COLLATE NOCASE CHECK (length(provider_mobile) <= 50),
  provider_Fax TEXT COLLATE NOCASE CHECK (length(provider_Fax) <= 50),
  provider_QQ TEXT COLLATE NOCASE CHECK (length(provider_QQ) <= 50),
  provider_Telephone TEXT COLLATE NOCASE CHECK (length(provider_Telephone) <= 50),
  provider_Linkman1 TEXT COLLATE NOCASE CHECK (length(provider_Linkman1) <= 50),
  provider_Linkman2 TEXT COLLATE NOCASE CHECK (length(provider_Linkman2) <= 50),
  provider_Linkman1_Tel TEXT COLLATE NOCASE CHECK (length(provider_Linkman1_Tel) <= 50),
  provider_Linkman2_Tel TEXT COLLATE NOCASE CHECK (length(provider_Linkman2_Tel) <= 50),
  provider_BankUserName TEXT COLLATE NOCASE CHECK (length(provider_BankUserName) <= 50),
  provider_BankNo1 TEXT COLLATE NOCASE CHECK (length(provider_BankNo1) <= 50),
  provider_BankNo2 TEXT COLLATE NOCASE CHECK (length(provider_BankNo2) <= 50),
  provider_Send_Tel TEXT COLLATE NOCASE CHECK (length(provider_Send_Tel) <= 50),
  provider_Receipt_Tel TEXT COLLATE NOCASE CHECK (length(provider_Receipt_Tel) <= 50),
  provider_Corp_Name TEXT COLLATE NOCASE CHECK (length(provider_Corp_Name) <= 255),
  provider_Corp_Address TEXT COLLATE NOCASE CHECK (length(provider_Corp_Address) <= 255),
  GroupClass INTEGER
);
INSERT INTO Provider VALUES(1,'G0001',NULL,'示例五金',NULL,NULL,NULL,NULL,'陈先生',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'示例五金厂',NULL,2);
INSERT INTO Provider VALUES(2,'G0002',NULL,'示例玻璃',NULL,NULL,NULL,NULL,'周小姐',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'示例玻璃厂',NULL,1);
CREATE TABLE unit (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  unit_code TEXT COLLATE NOCASE CHECK (length(unit_code) <= 10),
  Unit_name TEXT COLLATE NOCASE CHECK (length(Unit_name) <= 20),
  remark TEXT COLLATE NOCASE CHECK (length(remark) <= 255)
);
INSERT INTO unit VALUES(1,'UN001','把','');
INSERT INTO unit VALUES(2,'UN002','平方米','');
CREATE TABLE goods (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT COLLATE NOCASE CHECK (length(code) <= 20) NOT NULL,
  Goods_name TEXT COLLATE NOCASE CHECK (length(Goods_name) <= 100),
  Goods_model TEXT COLLATE NOCASE CHECK (length(Goods_model) <= 100),
  Goods_size TEXT COLLATE NOCASE CHECK (length(Goods_size) <= 100),
  Goods_unit TEXT COLLATE NOCASE CHECK (length(Goods_unit) <= 10),
  Average_price NUMERIC(18,4),
  Default_price NUMERIC(18,4),
  Mix_storage_count INTEGER,
  Max_storage_count INTEGER,
  remark TEXT COLLATE NOCASE CHECK (length(remark) <= 255),
  Keyin_person TEXT COLLATE NOCASE CHECK (length(Keyin_person) <= 20),
  Keyin_time TEXT,
  Update_time TEXT,
  Goods_class INTEGER,
  PicturePath TEXT COLLATE NOCASE CHECK (length(PicturePath) <= 255),
  purchase_price NUMERIC(18,4),
  Default_Qty NUMERIC(18,0),
  Default_TotalPrice NUMERIC(18,2),
  Corp_Goods_Code TEXT COLLATE NOCASE CHECK (length(Corp_Goods_Code) <= 50),
  Provide_corp TEXT COLLATE NOCASE CHECK (length(Provide_corp) <= 20)
);
INSERT INTO goods VALUES(1,'SP0001','不锈钢门锁','A1','标准','UN001',3.0200000000000000177,3.0200000000000000177,NULL,NULL,'','超级用户','2024-03-01 09:30:00',NULL,2,NULL,1.5,1,3.0200000000000000177,NULL,'G0001');
INSERT INTO goods VALUES(2,'SP0002','钢化玻璃','B2','8mm','UN002',120,120,NULL,NULL,'','超级用户','2024-03-02 10:00:00',NULL,1,NULL,80,2,240,NULL,'G0002');
INSERT INTO goods VALUES(3,'SP0003','合页','C3','4寸','UN001',5.5,5.5,NULL,NULL,'','超级用户','2024-03-03 11:00:00',NULL,2,NULL,2.25,4,22,NULL,'G0001');
CREATE TABLE Quotation_Head (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  BillNo TEXT COLLATE NOCASE CHECK (length(BillNo) <= 20) NOT NULL,
  ClientNo TEXT COLLATE NOCASE CHECK (length(ClientNo) <= 20),
  Link_man TEXT COLLATE NOCASE CHECK (length(Link_man) <= 30),
  telephon TEXT COLLATE NOCASE CHECK (length(telephon) <= 50),
  Rummery TEXT COLLATE NOCASE CHECK (length(Rummery) <= 100),
  Country TEXT COLLATE NOCASE CHECK (length(Country) <= 20),
  Order_Date TEXT,
  Send_Date TEXT,
  PayOver_Date TEXT,
  Keyin_Date TEXT,
  Keyin_User TEXT COLLATE NOCASE CHECK (length(Keyin_User) <= 20),
  isPigeonhole INTEGER DEFAULT 0 CHECK (isPigeonhole IN (0, 1)),
  IsDelete INTEGER DEFAULT 0 CHECK (IsDelete IN (0, 1)),
  isPay INTEGER CHECK (isPay IN (0, 1)),
  Freight NUMERIC(18,2),
  earnest NUMERIC(18,2),
  preferential NUMERIC(18,2),
  Remark TEXT COLLATE NOCASE CHECK (length(Remark) <= 255),
  Add_ClientName TEXT COLLATE NOCASE CHECK (length(Add_ClientName) <= 50),
  state INTEGER DEFAULT 1 CHECK (state IN (0, 1))
);
INSERT INTO Quotation_Head VALUES(1,'BJ2024030001','00001','李经理','13900000001','示例酒店','中国','2024-03-01 00:00:00','2024-03-10 00:00:00','2024-03-20 00:00:00','2024-03-01 00:00:00','超级用户',0,0,0,20,0,5,'','示例酒店',1);
INSERT INTO Quotation_Head VALUES(2,'BJ2024030002','00002','王先生','13900000002','示例宾馆','中国','2024-03-02 00:00:00','2024-03-12 00:00:00','2024-03-22 00:00:00','2024-03-02 00:00:00','张会计',0,0,1,0,100,0,'','示例宾馆',1);
CREATE TABLE Quotation_Detail (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  HeadNo TEXT COLLATE NOCASE CHECK (length(HeadNo) <= 20) NOT NULL,
  GoodsNo TEXT COLLATE NOCASE CHECK (length(GoodsNo) <= 20),
  QTY NUMERIC(18,4),
  Price NUMERIC(18,2),
  Total_Price NUMERIC(18,2),
  purchase_Price NUMERIC(18,2),
  Gain_Money NUMERIC(18,2),
  Remark TEXT COLLATE NOCASE CHECK (length(Remark) <= 255),
  SortNo INTEGER
);
INSERT INTO Quotation_Detail VALUES(1,'BJ2024030001','SP0001',1,3.0200000000000000177,3.0200000000000000177,1.5,1.5200000000000000177,'',1);
INSERT INTO Quotation_Detail VALUES(2,'BJ2024030002','SP0002',2.5,120,300,80,100,'加急',1);
INSERT INTO Quotation_Detail VALUES(3,'BJ2024030002','SP0003',4,5.5,22,2.25,13,'',2);
CREATE TABLE Receipt_Head (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  QuotationNo TEXT COLLATE NOCASE CHECK (length(QuotationNo) <= 50) NOT NULL,
  BillNo TEXT COLLATE NOCASE CHECK (length(BillNo) <= 50) NOT NULL,
  TotalPrice NUMERIC(18,0),
  BillType INTEGER,
  keyin_User TEXT COLLATE NOCASE CHECK (length(keyin_User) <= 50),
  keyin_Date TEXT,
  remark TEXT COLLATE NOCASE CHECK (length(remark) <= 50),
  state INTEGER CHECK (state IN (0, 1))
);
INSERT INTO Receipt_Head VALUES(1,'BJ2024030001','SK2024030001',18,0,'张会计','2024-03-05 00:00:00','订金',1);
INSERT INTO Receipt_Head VALUES(2,'BJ2024030002','SK2024030002',200,1,'张会计','2024-03-06 00:00:00','',1);
CREATE TABLE Receipt_Detail (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  HeadNo TEXT COLLATE NOCASE CHECK (length(HeadNo) <= 50) NOT NULL,
  GoodsClassName TEXT COLLATE NOCASE CHECK (length(GoodsClassName) <= 50),
  GoodsClassSize TEXT COLLATE NOCASE CHECK (length(GoodsClassSize) <= 50),
  GoodsClassUnit TEXT COLLATE NOCASE CHECK (length(GoodsClassUnit) <= 50),
  QTY INTEGER,
  Price INTEGER,
  Total_Price INTEGER,
  Remark TEXT COLLATE NOCASE CHECK (length(Remark) <= 50)
);
INSERT INTO Receipt_Detail VALUES(1,'SK2024030002','钢化玻璃','8mm','平方米',2,80,160,'');
INSERT INTO Receipt_Detail VALUES(2,'SK2024030002','合页','4寸','把',4,10,40,'');
CREATE TABLE Orvane_Order_Form_head (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Order_Form_Code TEXT COLLATE NOCASE CHECK (length(Order_Form_Code) <= 20) NOT NULL,
  corp_code TEXT COLLATE NOCASE CHECK (length(corp_code) <= 20),
  Order_Date TEXT,
  Send_Date TEXT,
  Contract_No TEXT COLLATE NOCASE CHECK (length(Contract_No) <= 30),
  Link_man TEXT COLLATE NOCASE CHECK (length(Link_man) <= 30),
  User_name TEXT COLLATE NOCASE CHECK (length(User_name) <= 30),
  Remark_WorkForm TEXT COLLATE NOCASE CHECK (length(Remark_WorkForm) <= 255),
  Remark_ShipmentForm TEXT COLLATE NOCASE CHECK (length(Remark_ShipmentForm) <= 255),
  Keyin_Date TEXT,
  PayOver_Date TEXT,
  isPigeonhole INTEGER DEFAULT 0 CHECK (isPigeonhole IN (0, 1)),
  IsDelete INTEGER DEFAULT 0 CHECK (IsDelete IN (0, 1)),
  isPay INTEGER CHECK (isPay IN (0, 1)),
  earnest NUMERIC(18,2),
  preferential NUMERIC(18,2),
  telephon TEXT COLLATE NOCASE CHECK (length(telephon) <= 50),
  Gain_Customer_Name TEXT COLLATE NOCASE CHECK (length(Gain_Customer_Name) <= 50)
);
INSERT INTO Orvane_Order_Form_head VALUES(1,'DD2024030001','00001','2024-03-02 00:00:00','2024-03-15 00:00:00','HT-001','李经理','超级用户',NULL,NULL,'2024-03-02 00:00:00',NULL,0,0,0,50.500000000000000001,0,'13900000001','示例酒店');
CREATE TABLE Orvane_Order_Form_Detail (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Head_Code TEXT COLLATE NOCASE CHECK (length(Head_Code) <= 20) NOT NULL,
  Goods_Code TEXT COLLATE NOCASE CHECK (length(Goods_Code) <= 20),
  Goods_Type INTEGER,
  Goods_name INTEGER,
  Colour INTEGER,
  QTY NUMERIC(18,4),
  Goods_Unit INTEGER,
  Model_Size TEXT COLLATE NOCASE CHECK (length(Model_Size) <= 50),
  Model_DiJiao TEXT COLLATE NOCASE CHECK (length(Model_DiJiao) <= 50),
  Model_Lock_Position INTEGER,
  Glass_Technics TEXT COLLATE NOCASE CHECK (length(Glass_Technics) <= 50),
  Glass_Type INTEGER,
  Glass_Type2 INTEGER,
  Lock_Size INTEGER,
  Lock_Install_Condition INTEGER,
  Lock_Fittings TEXT COLLATE NOCASE CHECK (length(Lock_Fittings) <= 255),
  Goods_Status INTEGER DEFAULT 0,
  Remark_WorkForm TEXT COLLATE NOCASE CHECK (length(Remark_WorkForm) <= 255),
  Remark_ShipmentForm TEXT COLLATE NOCASE CHECK (length(Remark_ShipmentForm) <= 255),
  Price NUMERIC(18,2),
  Total_Price NUMERIC(18,2)
);
INSERT INTO Orvane_Order_Form_Detail VALUES(1,'DD2024030001','001',0,0,0,2,0,'2000x900',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,1,NULL,NULL,850.24999999999999996,1700.5);
CREATE TABLE Orvane_Work_Form_Head (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Work_Form_Code TEXT COLLATE NOCASE CHECK (length(Work_Form_Code) <= 20) NOT NULL,
  Order_Form_Code TEXT COLLATE NOCASE CHECK (length(Order_Form_Code) <= 20),
  Goods_Type INTEGER,
  KeyIn_Date TEXT,
  KeyIn_Person TEXT COLLATE NOCASE CHECK (length(KeyIn_Person) <= 30),
  Remark TEXT COLLATE NOCASE CHECK (length(Remark) <= 255)
);
INSERT INTO Orvane_Work_Form_Head VALUES(1,'GD2024030001','DD2024030001',0,'2024-03-03 00:00:00','超级用户','');
CREATE TABLE Orvane_Work_Form_Detail (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  head_Code TEXT COLLATE NOCASE CHECK (length(head_Code) <= 20) NOT NULL,
  Order_Form_Code TEXT COLLATE NOCASE CHECK (length(Order_Form_Code) <= 20),
  goods_code TEXT COLLATE NOCASE CHECK (length(goods_code) <= 20)
);
INSERT INTO Orvane_Work_Form_Detail VALUES(1,'GD2024030001','DD2024030001','001');
CREATE TABLE Orvane_Ware_Out_Form_Head (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Ware_Out_Form_Code TEXT COLLATE NOCASE CHECK (length(Ware_Out_Form_Code) <= 20) NOT NULL,
  KeyIn_Date TEXT,
  KeyIn_Person TEXT COLLATE NOCASE CHECK (length(KeyIn_Person) <= 30)
);
INSERT INTO Orvane_Ware_Out_Form_Head VALUES(1,'CK2024030001','2024-03-04 00:00:00','超级用户');
CREATE TABLE Orvane_Ware_Out_Form_Detail (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  head_code TEXT COLLATE NOCASE CHECK (length(head_code) <= 20) NOT NULL,
  DetailNames TEXT COLLATE NOCASE,
  Fittings TEXT COLLATE NOCASE
);
INSERT INTO Orvane_Ware_Out_Form_Detail VALUES(1,'CK2024030001','平开门','门锁');
CREATE TABLE Orvane_Shipment_Form_Head (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Shipment_Form_Code TEXT COLLATE NOCASE CHECK (length(Shipment_Form_Code) <= 20) NOT NULL,
  KeyIn_Date TEXT,
  KeyIn_Person TEXT COLLATE NOCASE CHECK (length(KeyIn_Person) <= 30),
  RecivePerson_Telephone TEXT COLLATE NOCASE CHECK (length(RecivePerson_Telephone) <= 50)
);
INSERT INTO Orvane_Shipment_Form_Head VALUES(1,'FH2024030001','2024-03-05 00:00:00','超级用户','13900000001');
CREATE TABLE Orvane_Shipment_Form_Detail (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  goods_id INTEGER,
  head_code TEXT COLLATE NOCASE CHECK (length(head_code) <= 20) NOT NULL,
  goods_code TEXT COLLATE NOCASE CHECK (length(goods_code) <= 20)
);
INSERT INTO Orvane_Shipment_Form_Detail VALUES(1,1,'FH2024030001','001');
CREATE TABLE base_Orvane_Price_Table (
  Corp_code TEXT COLLATE NOCASE CHECK (length(Corp_code) <= 20) NOT NULL PRIMARY KEY,
  A101 NUMERIC(18,0), A102 NUMERIC(18,0), A103 NUMERIC(18,0),
  A_Remark TEXT COLLATE NOCASE,
  B101 NUMERIC(18,0), B102 NUMERIC(18,0), B103 NUMERIC(18,0),
  B201 NUMERIC(18,0), B202 NUMERIC(18,0), B203 NUMERIC(18,0),
  B_Remark TEXT COLLATE NOCASE,
  C101 NUMERIC(18,0), C102 NUMERIC(18,0), C103 NUMERIC(18,0),
  C201 NUMERIC(18,0), C202 NUMERIC(18,0), C203 NUMERIC(18,0),
  C_Remark TEXT COLLATE NOCASE,
  D101 NUMERIC(18,0), D102 NUMERIC(18,0), D103 NUMERIC(18,0), D104 NUMERIC(18,0),
  D201 NUMERIC(18,0), D202 NUMERIC(18,0), D203 NUMERIC(18,0), D204 NUMERIC(18,0),
  D_Remark TEXT COLLATE NOCASE,
  E101 NUMERIC(18,0), E102 NUMERIC(18,0), E103 NUMERIC(18,0),
  E201 NUMERIC(18,0), E202 NUMERIC(18,0), E203 NUMERIC(18,0),
  E_Remark TEXT COLLATE NOCASE,
  All_Remark TEXT COLLATE NOCASE
);
INSERT INTO base_Orvane_Price_Table VALUES('',12,NULL,NULL,NULL,30,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'默认单价');
CREATE TABLE base_Orvane_Customer_price_Table (
  Corp_code TEXT COLLATE NOCASE CHECK (length(Corp_code) <= 20) NOT NULL PRIMARY KEY,
  A101 NUMERIC(18,0), A102 NUMERIC(18,0), A103 NUMERIC(18,0),
  A_Remark TEXT COLLATE NOCASE,
  B101 NUMERIC(18,0), B102 NUMERIC(18,0), B103 NUMERIC(18,0),
  B201 NUMERIC(18,0), B202 NUMERIC(18,0), B203 NUMERIC(18,0),
  B_Remark TEXT COLLATE NOCASE,
  C101 NUMERIC(18,0), C102 NUMERIC(18,0), C103 NUMERIC(18,0),
  C201 NUMERIC(18,0), C202 NUMERIC(18,0), C203 NUMERIC(18,0),
  C_Remark TEXT COLLATE NOCASE,
  D101 NUMERIC(18,0), D102 NUMERIC(18,0), D103 NUMERIC(18,0), D104 NUMERIC(18,0),
  D201 NUMERIC(18,0), D202 NUMERIC(18,0), D203 NUMERIC(18,0), D204 NUMERIC(18,0),
  D_Remark TEXT COLLATE NOCASE,
  E101 NUMERIC(18,0), E102 NUMERIC(18,0), E103 NUMERIC(18,0),
  E201 NUMERIC(18,0), E202 NUMERIC(18,0), E203 NUMERIC(18,0),
  E_Remark TEXT COLLATE NOCASE,
  All_Remark TEXT COLLATE NOCASE
);
INSERT INTO base_Orvane_Customer_price_Table VALUES('00001',11,NULL,NULL,NULL,28,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'示例酒店的单价');
CREATE TABLE payout (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  paytime TEXT,
  subject TEXT COLLATE NOCASE CHECK (length(subject) <= 50),
  totalprice INTEGER,
  remark TEXT COLLATE NOCASE CHECK (length(remark) <= 50)
);
INSERT INTO payout VALUES(1,'2024-03-07 00:00:00','0',150,'运费');
INSERT INTO payout VALUES(2,'2024-03-08 00:00:00','1',3000,'三月工资');
DELETE FROM sqlite_sequence;
INSERT INTO sqlite_sequence VALUES('Client_group',2);
INSERT INTO sqlite_sequence VALUES('Provider_group',2);
INSERT INTO sqlite_sequence VALUES('goods_group',2);
INSERT INTO sqlite_sequence VALUES('Sys_Corp',1);
INSERT INTO sqlite_sequence VALUES('Sys_Status_Describe_head',13);
INSERT INTO sqlite_sequence VALUES('Sys_Status_Describe',13);
INSERT INTO sqlite_sequence VALUES('Sys_user',4);
INSERT INTO sqlite_sequence VALUES('Sys_ID_Autoincrement',9);
INSERT INTO sqlite_sequence VALUES('Sys_Operation_Table',84);
INSERT INTO sqlite_sequence VALUES('Sys_user_Operation',86);
INSERT INTO sqlite_sequence VALUES('Client',2);
INSERT INTO sqlite_sequence VALUES('Provider',2);
INSERT INTO sqlite_sequence VALUES('unit',2);
INSERT INTO sqlite_sequence VALUES('goods',3);
INSERT INTO sqlite_sequence VALUES('Quotation_Detail',3);
INSERT INTO sqlite_sequence VALUES('Receipt_Head',2);
INSERT INTO sqlite_sequence VALUES('Receipt_Detail',2);
INSERT INTO sqlite_sequence VALUES('Quotation_Head',2);
INSERT INTO sqlite_sequence VALUES('Orvane_Order_Form_head',1);
INSERT INTO sqlite_sequence VALUES('Orvane_Order_Form_Detail',1);
INSERT INTO sqlite_sequence VALUES('Orvane_Work_Form_Head',1);
INSERT INTO sqlite_sequence VALUES('Orvane_Work_Form_Detail',1);
INSERT INTO sqlite_sequence VALUES('Orvane_Ware_Out_Form_Head',1);
INSERT INTO sqlite_sequence VALUES('Orvane_Ware_Out_Form_Detail',1);
INSERT INTO sqlite_sequence VALUES('Orvane_Shipment_Form_Head',1);
INSERT INTO sqlite_sequence VALUES('Orvane_Shipment_Form_Detail',1);
INSERT INTO sqlite_sequence VALUES('payout',2);
CREATE UNIQUE INDEX ux_Sys_user_name ON Sys_user (User_name);
CREATE INDEX ix_Sys_user_group ON Sys_user (User_Group);
CREATE INDEX ix_Sys_Operation_form_action ON Sys_Operation_Table (Form_Name, Action_Name);
CREATE UNIQUE INDEX ux_Sys_user_Operation ON Sys_user_Operation (Action_id, User_name);
CREATE INDEX ix_Sys_user_Operation_user ON Sys_user_Operation (User_name);
CREATE UNIQUE INDEX ux_Sys_ID_Autoincrement ON Sys_ID_Autoincrement (tablename, fieldname);
CREATE UNIQUE INDEX ux_Sys_Status_Describe_head ON Sys_Status_Describe_head (TableName, FieldName);
CREATE INDEX ix_Sys_Status_Describe_head_name ON Sys_Status_Describe_head (paramentname);
CREATE UNIQUE INDEX ux_Sys_Status_Describe ON Sys_Status_Describe (ParamentName, StatusValue);
CREATE INDEX ix_Client_group_parent ON Client_group (Parent_id);
CREATE INDEX ix_Provider_group_parent ON Provider_group (Parent_id);
CREATE INDEX ix_goods_group_parent ON goods_group (Parent_id);
CREATE INDEX ix_Client_code ON Client (Corp_code);
CREATE INDEX ix_Client_group ON Client (GroupClass);
CREATE INDEX ix_Provider_code ON Provider (Corp_code);
CREATE INDEX ix_Provider_group ON Provider (GroupClass);
CREATE INDEX ix_unit_code ON unit (unit_code);
CREATE UNIQUE INDEX ux_goods_code ON goods (code);
CREATE INDEX ix_goods_class ON goods (Goods_class);
CREATE INDEX ix_goods_provider ON goods (Provide_corp);
CREATE INDEX ix_goods_unit ON goods (Goods_unit);
CREATE UNIQUE INDEX ux_Quotation_Head_BillNo ON Quotation_Head (BillNo);
CREATE INDEX ix_Quotation_Head_ClientNo ON Quotation_Head (ClientNo);
CREATE INDEX ix_Quotation_Head_Keyin_Date ON Quotation_Head (Keyin_Date);
CREATE INDEX ix_Quotation_Detail_HeadNo ON Quotation_Detail (HeadNo, Total_Price, Gain_Money);
CREATE UNIQUE INDEX ux_Quotation_Detail_goods ON Quotation_Detail (HeadNo, GoodsNo);
CREATE INDEX ix_Quotation_Detail_GoodsNo ON Quotation_Detail (GoodsNo);
CREATE UNIQUE INDEX ux_Receipt_Head_BillNo ON Receipt_Head (BillNo);
CREATE INDEX ix_Receipt_Head_QuotationNo ON Receipt_Head (QuotationNo, TotalPrice);
CREATE INDEX ix_Receipt_Head_keyin_Date ON Receipt_Head (keyin_Date);
CREATE INDEX ix_Receipt_Detail_HeadNo ON Receipt_Detail (HeadNo);
CREATE UNIQUE INDEX ux_Orvane_Order_Form_head_code ON Orvane_Order_Form_head (Order_Form_Code);
CREATE INDEX ix_Orvane_Order_Form_head_corp ON Orvane_Order_Form_head (corp_code);
CREATE UNIQUE INDEX ux_Orvane_Order_Form_Detail_code ON Orvane_Order_Form_Detail (Head_Code, Goods_Code);
CREATE UNIQUE INDEX ux_Orvane_Work_Form_Head_code ON Orvane_Work_Form_Head (Work_Form_Code);
CREATE INDEX ix_Orvane_Work_Form_Head_order ON Orvane_Work_Form_Head (Order_Form_Code);
CREATE INDEX ix_Orvane_Work_Form_Detail_head ON Orvane_Work_Form_Detail (head_Code);
CREATE INDEX ix_Orvane_Work_Form_Detail_order ON Orvane_Work_Form_Detail (Order_Form_Code);
CREATE UNIQUE INDEX ux_Orvane_Ware_Out_Form_Head_code ON Orvane_Ware_Out_Form_Head (Ware_Out_Form_Code);
CREATE INDEX ix_Orvane_Ware_Out_Form_Detail_head ON Orvane_Ware_Out_Form_Detail (head_code);
CREATE UNIQUE INDEX ux_Orvane_Shipment_Form_Head_code ON Orvane_Shipment_Form_Head (Shipment_Form_Code);
CREATE INDEX ix_Orvane_Shipment_Form_Detail_head ON Orvane_Shipment_Form_Detail (head_code);
CREATE INDEX ix_payout_subject ON payout (subject, paytime);
CREATE INDEX ix_payout_paytime ON payout (paytime);
CREATE VIEW customer_provider AS
SELECT c.ID AS id,
       c.Corp_code AS corp_code,
       c.Linkman_name AS boss_name,
       COALESCE(NULLIF(c.LinkMan_mobile, ''), NULLIF(c.LinkMan_Telephone, ''),
                c.Linkman_foreign_telephone) AS Boss_mobile,
       c.Corp_name AS corp_name,
       c.Corp_address AS corp_address,
       c.GroupClass AS GroupClass
FROM Client c;
CREATE VIEW Query_Goods_With_Corp_Unit AS
SELECT g.*,
       (SELECT u.Unit_name FROM unit u WHERE u.unit_code = g.Goods_unit
        ORDER BY u.id LIMIT 1) AS Unit_name,
       (SELECT p.provider_name FROM Provider p WHERE p.Corp_code = g.Provide_corp
        ORDER BY p.ID LIMIT 1) AS provider_name,
       (SELECT p.Corp_code FROM Provider p WHERE p.Corp_code = g.Provide_corp
        ORDER BY p.ID LIMIT 1) AS Corp_code
FROM goods g;
CREATE VIEW Query_Quotation_Head_list AS
WITH s AS (
  SELECT DISTINCT h.id AS head_id, h.BillNo,
         COALESCE((SELECT SUM(d.Total_Price) FROM Quotation_Detail d
                   WHERE d.HeadNo = h.BillNo), 0) AS goods_sum,
         COALESCE((SELECT SUM(d.Gain_Money) FROM Quotation_Detail d
                   WHERE d.HeadNo = h.BillNo), 0) AS gain_sum,
         COALESCE((SELECT SUM(r.TotalPrice) FROM Receipt_Head r
                   WHERE r.QuotationNo = h.BillNo), 0) AS paid_sum
  FROM Quotation_Head h
)
SELECT h.id, s.BillNo, h.ClientNo, h.Link_man, h.telephon, h.Rummery, h.Country,
       h.Order_Date, h.Send_Date, h.PayOver_Date, h.Keyin_Date, h.Keyin_User,
       h.isPigeonhole, h.IsDelete, h.isPay, h.Freight, h.earnest, h.preferential,
       h.Remark, h.Add_ClientName, h.state,
       ROUND(s.goods_sum, 2) AS sum_Goods_Price,
       ROUND(s.goods_sum + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0), 2) AS Total_Price,
       ROUND(s.paid_sum, 2) AS sum_payed_money,
       ROUND(s.goods_sum + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0) - s.paid_sum, 2) AS Leave_money,
       CASE
         WHEN ROUND(s.goods_sum + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0), 2) > 0
              AND s.paid_sum <= 0 THEN '未收款'
         WHEN ROUND(s.goods_sum + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0) - s.paid_sum, 2) > 0
              THEN '部分收款'
         ELSE '已收清'
       END AS isPayAll,
       CASE WHEN h.state = 1 THEN '单据生效' ELSE '单据失效' END AS state_desc,
       ROUND(s.gain_sum - COALESCE(h.preferential, 0), 2) AS total_Gain_Money,
       ROUND(s.gain_sum, 2) AS sum_Gain_Money,
       ROUND(s.goods_sum - s.gain_sum, 2) AS sum_goods_cost_price
FROM s
JOIN Quotation_Head h ON h.id = s.head_id;
CREATE VIEW Query_tmp AS
SELECT q.*,
       f.Corp_name AS Sys_Corp_name,
       f.Corp_telephone AS Sys_Corp_telephone,
       f.Corp_address AS Sys_Corp_address,
       f.Tax_no AS Sys_Tax_no,
       f.Bank_code AS Sys_Bank_code,
       f.Linkman_name AS Sys_Linkman_name,
       f.Linkman_telephone AS Sys_Linkman_telephone,
       f.Linkman_email AS Sys_Linkman_email,
       c.Linkman_name AS Client_Linkman_name,
       c.LinkMan_mobile AS Client_mobile,
       c.LinkMan_Telephone AS Client_telephone,
       c.Linkman_foreign_telephone AS Client_foreign_telephone,
       c.Linkman_Fax AS Client_fax,
       c.Linkman_Email AS Client_email,
       c.Linkman_postalcode AS Client_postalcode,
       c.Linkman_country AS Client_country,
       c.Corp_name AS Client_corp_name,
       c.Corp_address AS Client_address,
       c.recipients AS Client_recipients
FROM Query_Quotation_Head_list q
LEFT JOIN Client c ON c.ID = (SELECT MIN(c2.ID) FROM Client c2 WHERE c2.Corp_code = q.ClientNo)
LEFT JOIN Sys_Corp f ON f.id = (SELECT MIN(f2.id) FROM Sys_Corp f2);
CREATE VIEW Query_Order_form_GoodsAll AS
SELECT d.ID, d.Head_Code, d.Goods_Code, d.Goods_Type, d.Goods_name, d.Colour, d.QTY,
       d.Goods_Unit, d.Model_Size, d.Model_DiJiao, d.Model_Lock_Position,
       d.Glass_Technics, d.Glass_Type, d.Glass_Type2, d.Lock_Size,
       d.Lock_Install_Condition, d.Lock_Fittings, d.Goods_Status,
       d.Remark_WorkForm, d.Remark_ShipmentForm, d.Price, d.Total_Price,
       h.Order_Form_Code, h.corp_code, h.Order_Date, h.Send_Date, h.Contract_No,
       h.Link_man, h.User_name, h.Remark_WorkForm AS head_Remark_WorkForm,
       h.Remark_ShipmentForm AS head_Remark_ShipmentForm, h.Keyin_Date,
       h.PayOver_Date, h.isPay, h.earnest, h.preferential, h.telephon,
       h.Gain_Customer_Name,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Goods_name' AND v.StatusValue = CAST(d.Goods_name AS VARCHAR(20))) AS Goods_name_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Goods_Unit' AND v.StatusValue = CAST(d.Goods_Unit AS VARCHAR(20))) AS Goods_Unit_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Goods_Type' AND v.StatusValue = CAST(d.Goods_Type AS VARCHAR(20))) AS Goods_Type_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Lock_Size' AND v.StatusValue = CAST(d.Lock_Size AS VARCHAR(20))) AS Lock_Size_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_head'
          AND b.FieldName = 'isPay' AND v.StatusValue = CAST(h.isPay AS VARCHAR(20))) AS isPay_desc
FROM Orvane_Order_Form_Detail d
JOIN Orvane_Order_Form_head h ON h.Order_Form_Code = d.Head_Code;
COMMIT;
