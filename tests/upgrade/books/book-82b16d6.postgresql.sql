--
-- PostgreSQL database dump
--


-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: citext; Type: EXTENSION; Schema: -; Owner: -
--

CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public;


--
-- Name: EXTENSION citext; Type: COMMENT; Schema: -; Owner: -
--

COMMENT ON EXTENSION citext IS 'data type for case-insensitive character strings';


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: base_orvane_customer_price_table; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.base_orvane_customer_price_table (
    corp_code public.citext NOT NULL,
    a101 numeric(18,0),
    a102 numeric(18,0),
    a103 numeric(18,0),
    a_remark public.citext,
    b101 numeric(18,0),
    b102 numeric(18,0),
    b103 numeric(18,0),
    b201 numeric(18,0),
    b202 numeric(18,0),
    b203 numeric(18,0),
    b_remark public.citext,
    c101 numeric(18,0),
    c102 numeric(18,0),
    c103 numeric(18,0),
    c201 numeric(18,0),
    c202 numeric(18,0),
    c203 numeric(18,0),
    c_remark public.citext,
    d101 numeric(18,0),
    d102 numeric(18,0),
    d103 numeric(18,0),
    d104 numeric(18,0),
    d201 numeric(18,0),
    d202 numeric(18,0),
    d203 numeric(18,0),
    d204 numeric(18,0),
    d_remark public.citext,
    e101 numeric(18,0),
    e102 numeric(18,0),
    e103 numeric(18,0),
    e201 numeric(18,0),
    e202 numeric(18,0),
    e203 numeric(18,0),
    e_remark public.citext,
    all_remark public.citext,
    CONSTRAINT base_orvane_customer_price_table_corp_code_check CHECK ((length((corp_code)::text) <= 20))
);


--
-- Name: base_orvane_price_table; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.base_orvane_price_table (
    corp_code public.citext NOT NULL,
    a101 numeric(18,0),
    a102 numeric(18,0),
    a103 numeric(18,0),
    a_remark public.citext,
    b101 numeric(18,0),
    b102 numeric(18,0),
    b103 numeric(18,0),
    b201 numeric(18,0),
    b202 numeric(18,0),
    b203 numeric(18,0),
    b_remark public.citext,
    c101 numeric(18,0),
    c102 numeric(18,0),
    c103 numeric(18,0),
    c201 numeric(18,0),
    c202 numeric(18,0),
    c203 numeric(18,0),
    c_remark public.citext,
    d101 numeric(18,0),
    d102 numeric(18,0),
    d103 numeric(18,0),
    d104 numeric(18,0),
    d201 numeric(18,0),
    d202 numeric(18,0),
    d203 numeric(18,0),
    d204 numeric(18,0),
    d_remark public.citext,
    e101 numeric(18,0),
    e102 numeric(18,0),
    e103 numeric(18,0),
    e201 numeric(18,0),
    e202 numeric(18,0),
    e203 numeric(18,0),
    e_remark public.citext,
    all_remark public.citext,
    CONSTRAINT base_orvane_price_table_corp_code_check CHECK ((length((corp_code)::text) <= 20))
);


--
-- Name: client; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.client (
    id integer NOT NULL,
    corp_code public.citext,
    linkman_name public.citext,
    linkman_mobile public.citext,
    linkman_telephone public.citext,
    linkman_foreign_telephone public.citext,
    linkman_fax public.citext,
    linkman_email public.citext,
    linkman_postalcode public.citext,
    linkman_country public.citext,
    corp_name public.citext,
    corp_telephone public.citext,
    corp_address public.citext,
    china_linkman_name public.citext,
    qq public.citext,
    groupclass integer,
    remark public.citext,
    recipients public.citext,
    CONSTRAINT client_china_linkman_name_check CHECK ((length((china_linkman_name)::text) <= 20)),
    CONSTRAINT client_corp_address_check CHECK ((length((corp_address)::text) <= 255)),
    CONSTRAINT client_corp_code_check CHECK ((length((corp_code)::text) <= 20)),
    CONSTRAINT client_corp_name_check CHECK ((length((corp_name)::text) <= 50)),
    CONSTRAINT client_corp_telephone_check CHECK ((length((corp_telephone)::text) <= 50)),
    CONSTRAINT client_linkman_country_check CHECK ((length((linkman_country)::text) <= 20)),
    CONSTRAINT client_linkman_email_check CHECK ((length((linkman_email)::text) <= 50)),
    CONSTRAINT client_linkman_fax_check CHECK ((length((linkman_fax)::text) <= 20)),
    CONSTRAINT client_linkman_foreign_telephone_check CHECK ((length((linkman_foreign_telephone)::text) <= 30)),
    CONSTRAINT client_linkman_mobile_check CHECK ((length((linkman_mobile)::text) <= 20)),
    CONSTRAINT client_linkman_name_check CHECK ((length((linkman_name)::text) <= 20)),
    CONSTRAINT client_linkman_postalcode_check CHECK ((length((linkman_postalcode)::text) <= 10)),
    CONSTRAINT client_linkman_telephone_check CHECK ((length((linkman_telephone)::text) <= 20)),
    CONSTRAINT client_qq_check CHECK ((length((qq)::text) <= 50)),
    CONSTRAINT client_recipients_check CHECK ((length((recipients)::text) <= 50)),
    CONSTRAINT client_remark_check CHECK ((length((remark)::text) <= 255))
);


--
-- Name: client_group; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.client_group (
    id integer NOT NULL,
    class_name public.citext,
    parent_id integer DEFAULT '-1'::integer NOT NULL,
    ico_no integer DEFAULT 0,
    corptype integer DEFAULT 1 NOT NULL,
    CONSTRAINT client_group_class_name_check CHECK ((length((class_name)::text) <= 50))
);


--
-- Name: client_group_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.client_group ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.client_group_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: client_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.client ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.client_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: customer_provider; Type: VIEW; Schema: public; Owner: -
--

CREATE VIEW public.customer_provider AS
 SELECT c.id,
    c.corp_code,
    c.linkman_name AS boss_name,
    COALESCE(NULLIF(c.linkman_mobile, ''::public.citext), NULLIF(c.linkman_telephone, ''::public.citext), c.linkman_foreign_telephone) AS boss_mobile,
    c.corp_name,
    c.corp_address,
    c.groupclass
   FROM public.client c;


--
-- Name: goods; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.goods (
    id integer NOT NULL,
    code public.citext NOT NULL,
    goods_name public.citext,
    goods_model public.citext,
    goods_size public.citext,
    goods_unit public.citext,
    average_price numeric(18,4),
    default_price numeric(18,4),
    mix_storage_count integer,
    max_storage_count integer,
    remark public.citext,
    keyin_person public.citext,
    keyin_time timestamp(0) without time zone,
    update_time timestamp(0) without time zone,
    goods_class integer,
    picturepath public.citext,
    purchase_price numeric(18,4),
    default_qty numeric(18,0),
    default_totalprice numeric(18,2),
    corp_goods_code public.citext,
    provide_corp public.citext,
    CONSTRAINT goods_code_check CHECK ((length((code)::text) <= 20)),
    CONSTRAINT goods_corp_goods_code_check CHECK ((length((corp_goods_code)::text) <= 50)),
    CONSTRAINT goods_goods_model_check CHECK ((length((goods_model)::text) <= 100)),
    CONSTRAINT goods_goods_name_check CHECK ((length((goods_name)::text) <= 100)),
    CONSTRAINT goods_goods_size_check CHECK ((length((goods_size)::text) <= 100)),
    CONSTRAINT goods_goods_unit_check CHECK ((length((goods_unit)::text) <= 10)),
    CONSTRAINT goods_keyin_person_check CHECK ((length((keyin_person)::text) <= 20)),
    CONSTRAINT goods_picturepath_check CHECK ((length((picturepath)::text) <= 255)),
    CONSTRAINT goods_provide_corp_check CHECK ((length((provide_corp)::text) <= 20)),
    CONSTRAINT goods_remark_check CHECK ((length((remark)::text) <= 255))
);


--
-- Name: goods_group; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.goods_group (
    id integer NOT NULL,
    class_name public.citext,
    class_size public.citext,
    class_unit public.citext,
    parent_id integer DEFAULT '-1'::integer NOT NULL,
    ico_no integer DEFAULT 0,
    CONSTRAINT goods_group_class_name_check CHECK ((length((class_name)::text) <= 50)),
    CONSTRAINT goods_group_class_size_check CHECK ((length((class_size)::text) <= 50)),
    CONSTRAINT goods_group_class_unit_check CHECK ((length((class_unit)::text) <= 20))
);


--
-- Name: goods_group_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.goods_group ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.goods_group_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: goods_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.goods ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.goods_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_order_form_detail; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_order_form_detail (
    id integer NOT NULL,
    head_code public.citext NOT NULL,
    goods_code public.citext,
    goods_type integer,
    goods_name integer,
    colour integer,
    qty numeric(18,4),
    goods_unit integer,
    model_size public.citext,
    model_dijiao public.citext,
    model_lock_position integer,
    glass_technics public.citext,
    glass_type integer,
    glass_type2 integer,
    lock_size integer,
    lock_install_condition integer,
    lock_fittings public.citext,
    goods_status integer DEFAULT 0,
    remark_workform public.citext,
    remark_shipmentform public.citext,
    price numeric(18,2),
    total_price numeric(18,2),
    CONSTRAINT orvane_order_form_detail_glass_technics_check CHECK ((length((glass_technics)::text) <= 50)),
    CONSTRAINT orvane_order_form_detail_goods_code_check CHECK ((length((goods_code)::text) <= 20)),
    CONSTRAINT orvane_order_form_detail_head_code_check CHECK ((length((head_code)::text) <= 20)),
    CONSTRAINT orvane_order_form_detail_lock_fittings_check CHECK ((length((lock_fittings)::text) <= 255)),
    CONSTRAINT orvane_order_form_detail_model_dijiao_check CHECK ((length((model_dijiao)::text) <= 50)),
    CONSTRAINT orvane_order_form_detail_model_size_check CHECK ((length((model_size)::text) <= 50)),
    CONSTRAINT orvane_order_form_detail_remark_shipmentform_check CHECK ((length((remark_shipmentform)::text) <= 255)),
    CONSTRAINT orvane_order_form_detail_remark_workform_check CHECK ((length((remark_workform)::text) <= 255))
);


--
-- Name: orvane_order_form_detail_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_order_form_detail ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_order_form_detail_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_order_form_head; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_order_form_head (
    id integer NOT NULL,
    order_form_code public.citext NOT NULL,
    corp_code public.citext,
    order_date timestamp(0) without time zone,
    send_date timestamp(0) without time zone,
    contract_no public.citext,
    link_man public.citext,
    user_name public.citext,
    remark_workform public.citext,
    remark_shipmentform public.citext,
    keyin_date timestamp(0) without time zone,
    payover_date timestamp(0) without time zone,
    ispigeonhole integer DEFAULT 0,
    isdelete integer DEFAULT 0,
    ispay integer,
    earnest numeric(18,2),
    preferential numeric(18,2),
    telephon public.citext,
    gain_customer_name public.citext,
    CONSTRAINT orvane_order_form_head_contract_no_check CHECK ((length((contract_no)::text) <= 30)),
    CONSTRAINT orvane_order_form_head_corp_code_check CHECK ((length((corp_code)::text) <= 20)),
    CONSTRAINT orvane_order_form_head_gain_customer_name_check CHECK ((length((gain_customer_name)::text) <= 50)),
    CONSTRAINT orvane_order_form_head_isdelete_check CHECK ((isdelete = ANY (ARRAY[0, 1]))),
    CONSTRAINT orvane_order_form_head_ispay_check CHECK ((ispay = ANY (ARRAY[0, 1]))),
    CONSTRAINT orvane_order_form_head_ispigeonhole_check CHECK ((ispigeonhole = ANY (ARRAY[0, 1]))),
    CONSTRAINT orvane_order_form_head_link_man_check CHECK ((length((link_man)::text) <= 30)),
    CONSTRAINT orvane_order_form_head_order_form_code_check CHECK ((length((order_form_code)::text) <= 20)),
    CONSTRAINT orvane_order_form_head_remark_shipmentform_check CHECK ((length((remark_shipmentform)::text) <= 255)),
    CONSTRAINT orvane_order_form_head_remark_workform_check CHECK ((length((remark_workform)::text) <= 255)),
    CONSTRAINT orvane_order_form_head_telephon_check CHECK ((length((telephon)::text) <= 50)),
    CONSTRAINT orvane_order_form_head_user_name_check CHECK ((length((user_name)::text) <= 30))
);


--
-- Name: orvane_order_form_head_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_order_form_head ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_order_form_head_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_shipment_form_detail; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_shipment_form_detail (
    id integer NOT NULL,
    goods_id integer,
    head_code public.citext NOT NULL,
    goods_code public.citext,
    CONSTRAINT orvane_shipment_form_detail_goods_code_check CHECK ((length((goods_code)::text) <= 20)),
    CONSTRAINT orvane_shipment_form_detail_head_code_check CHECK ((length((head_code)::text) <= 20))
);


--
-- Name: orvane_shipment_form_detail_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_shipment_form_detail ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_shipment_form_detail_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_shipment_form_head; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_shipment_form_head (
    id integer NOT NULL,
    shipment_form_code public.citext NOT NULL,
    keyin_date timestamp(0) without time zone,
    keyin_person public.citext,
    reciveperson_telephone public.citext,
    CONSTRAINT orvane_shipment_form_head_keyin_person_check CHECK ((length((keyin_person)::text) <= 30)),
    CONSTRAINT orvane_shipment_form_head_reciveperson_telephone_check CHECK ((length((reciveperson_telephone)::text) <= 50)),
    CONSTRAINT orvane_shipment_form_head_shipment_form_code_check CHECK ((length((shipment_form_code)::text) <= 20))
);


--
-- Name: orvane_shipment_form_head_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_shipment_form_head ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_shipment_form_head_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_ware_out_form_detail; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_ware_out_form_detail (
    id integer NOT NULL,
    head_code public.citext NOT NULL,
    detailnames public.citext,
    fittings public.citext,
    CONSTRAINT orvane_ware_out_form_detail_head_code_check CHECK ((length((head_code)::text) <= 20))
);


--
-- Name: orvane_ware_out_form_detail_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_ware_out_form_detail ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_ware_out_form_detail_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_ware_out_form_head; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_ware_out_form_head (
    id integer NOT NULL,
    ware_out_form_code public.citext NOT NULL,
    keyin_date timestamp(0) without time zone,
    keyin_person public.citext,
    CONSTRAINT orvane_ware_out_form_head_keyin_person_check CHECK ((length((keyin_person)::text) <= 30)),
    CONSTRAINT orvane_ware_out_form_head_ware_out_form_code_check CHECK ((length((ware_out_form_code)::text) <= 20))
);


--
-- Name: orvane_ware_out_form_head_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_ware_out_form_head ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_ware_out_form_head_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_work_form_detail; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_work_form_detail (
    id integer NOT NULL,
    head_code public.citext NOT NULL,
    order_form_code public.citext,
    goods_code public.citext,
    CONSTRAINT orvane_work_form_detail_goods_code_check CHECK ((length((goods_code)::text) <= 20)),
    CONSTRAINT orvane_work_form_detail_head_code_check CHECK ((length((head_code)::text) <= 20)),
    CONSTRAINT orvane_work_form_detail_order_form_code_check CHECK ((length((order_form_code)::text) <= 20))
);


--
-- Name: orvane_work_form_detail_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_work_form_detail ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_work_form_detail_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orvane_work_form_head; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.orvane_work_form_head (
    id integer NOT NULL,
    work_form_code public.citext NOT NULL,
    order_form_code public.citext,
    goods_type integer,
    keyin_date timestamp(0) without time zone,
    keyin_person public.citext,
    remark public.citext,
    CONSTRAINT orvane_work_form_head_keyin_person_check CHECK ((length((keyin_person)::text) <= 30)),
    CONSTRAINT orvane_work_form_head_order_form_code_check CHECK ((length((order_form_code)::text) <= 20)),
    CONSTRAINT orvane_work_form_head_remark_check CHECK ((length((remark)::text) <= 255)),
    CONSTRAINT orvane_work_form_head_work_form_code_check CHECK ((length((work_form_code)::text) <= 20))
);


--
-- Name: orvane_work_form_head_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.orvane_work_form_head ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.orvane_work_form_head_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: payout; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.payout (
    id integer NOT NULL,
    paytime timestamp(0) without time zone,
    subject public.citext,
    totalprice integer,
    remark public.citext,
    CONSTRAINT payout_remark_check CHECK ((length((remark)::text) <= 50)),
    CONSTRAINT payout_subject_check CHECK ((length((subject)::text) <= 50))
);


--
-- Name: payout_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.payout ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.payout_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: provider; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.provider (
    id integer NOT NULL,
    corp_code public.citext,
    remark public.citext,
    provider_name public.citext,
    provider_mobile public.citext,
    provider_fax public.citext,
    provider_qq public.citext,
    provider_telephone public.citext,
    provider_linkman1 public.citext,
    provider_linkman2 public.citext,
    provider_linkman1_tel public.citext,
    provider_linkman2_tel public.citext,
    provider_bankusername public.citext,
    provider_bankno1 public.citext,
    provider_bankno2 public.citext,
    provider_send_tel public.citext,
    provider_receipt_tel public.citext,
    provider_corp_name public.citext,
    provider_corp_address public.citext,
    groupclass integer,
    CONSTRAINT provider_corp_code_check CHECK ((length((corp_code)::text) <= 20)),
    CONSTRAINT provider_provider_bankno1_check CHECK ((length((provider_bankno1)::text) <= 50)),
    CONSTRAINT provider_provider_bankno2_check CHECK ((length((provider_bankno2)::text) <= 50)),
    CONSTRAINT provider_provider_bankusername_check CHECK ((length((provider_bankusername)::text) <= 50)),
    CONSTRAINT provider_provider_corp_address_check CHECK ((length((provider_corp_address)::text) <= 255)),
    CONSTRAINT provider_provider_corp_name_check CHECK ((length((provider_corp_name)::text) <= 255)),
    CONSTRAINT provider_provider_fax_check CHECK ((length((provider_fax)::text) <= 50)),
    CONSTRAINT provider_provider_linkman1_check CHECK ((length((provider_linkman1)::text) <= 50)),
    CONSTRAINT provider_provider_linkman1_tel_check CHECK ((length((provider_linkman1_tel)::text) <= 50)),
    CONSTRAINT provider_provider_linkman2_check CHECK ((length((provider_linkman2)::text) <= 50)),
    CONSTRAINT provider_provider_linkman2_tel_check CHECK ((length((provider_linkman2_tel)::text) <= 50)),
    CONSTRAINT provider_provider_mobile_check CHECK ((length((provider_mobile)::text) <= 50)),
    CONSTRAINT provider_provider_name_check CHECK ((length((provider_name)::text) <= 50)),
    CONSTRAINT provider_provider_qq_check CHECK ((length((provider_qq)::text) <= 50)),
    CONSTRAINT provider_provider_receipt_tel_check CHECK ((length((provider_receipt_tel)::text) <= 50)),
    CONSTRAINT provider_provider_send_tel_check CHECK ((length((provider_send_tel)::text) <= 50)),
    CONSTRAINT provider_provider_telephone_check CHECK ((length((provider_telephone)::text) <= 50)),
    CONSTRAINT provider_remark_check CHECK ((length((remark)::text) <= 255))
);


--
-- Name: provider_group; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.provider_group (
    id integer NOT NULL,
    class_name public.citext,
    parent_id integer DEFAULT '-1'::integer NOT NULL,
    ico_no integer DEFAULT 0,
    corptype integer DEFAULT 1 NOT NULL,
    CONSTRAINT provider_group_class_name_check CHECK ((length((class_name)::text) <= 50))
);


--
-- Name: provider_group_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.provider_group ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.provider_group_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: provider_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.provider ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.provider_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: unit; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.unit (
    id integer NOT NULL,
    unit_code public.citext,
    unit_name public.citext,
    remark public.citext,
    CONSTRAINT unit_remark_check CHECK ((length((remark)::text) <= 255)),
    CONSTRAINT unit_unit_code_check CHECK ((length((unit_code)::text) <= 10)),
    CONSTRAINT unit_unit_name_check CHECK ((length((unit_name)::text) <= 20))
);


--
-- Name: query_goods_with_corp_unit; Type: VIEW; Schema: public; Owner: -
--

CREATE VIEW public.query_goods_with_corp_unit AS
 SELECT g.id,
    g.code,
    g.goods_name,
    g.goods_model,
    g.goods_size,
    g.goods_unit,
    g.average_price,
    g.default_price,
    g.mix_storage_count,
    g.max_storage_count,
    g.remark,
    g.keyin_person,
    g.keyin_time,
    g.update_time,
    g.goods_class,
    g.picturepath,
    g.purchase_price,
    g.default_qty,
    g.default_totalprice,
    g.corp_goods_code,
    g.provide_corp,
    ( SELECT u.unit_name
           FROM public.unit u
          WHERE (u.unit_code OPERATOR(public.=) g.goods_unit)
          ORDER BY u.id
         LIMIT 1) AS unit_name,
    ( SELECT p.provider_name
           FROM public.provider p
          WHERE (p.corp_code OPERATOR(public.=) g.provide_corp)
          ORDER BY p.id
         LIMIT 1) AS provider_name,
    ( SELECT p.corp_code
           FROM public.provider p
          WHERE (p.corp_code OPERATOR(public.=) g.provide_corp)
          ORDER BY p.id
         LIMIT 1) AS corp_code
   FROM public.goods g;


--
-- Name: sys_status_describe; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.sys_status_describe (
    id integer NOT NULL,
    paramentname public.citext NOT NULL,
    statusvalue public.citext NOT NULL,
    statusname public.citext,
    blank1_str public.citext,
    blank2_str public.citext,
    blank3_int numeric(18,2),
    blank4_int numeric(18,2),
    blank5_int numeric(18,2),
    blank6_int numeric(18,2),
    CONSTRAINT sys_status_describe_blank1_str_check CHECK ((length((blank1_str)::text) <= 50)),
    CONSTRAINT sys_status_describe_blank2_str_check CHECK ((length((blank2_str)::text) <= 50)),
    CONSTRAINT sys_status_describe_paramentname_check CHECK ((length((paramentname)::text) <= 225)),
    CONSTRAINT sys_status_describe_statusname_check CHECK ((length((statusname)::text) <= 20)),
    CONSTRAINT sys_status_describe_statusvalue_check CHECK ((length((statusvalue)::text) <= 20))
);


--
-- Name: sys_status_describe_head; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.sys_status_describe_head (
    id integer NOT NULL,
    paramentname public.citext NOT NULL,
    tablename public.citext NOT NULL,
    fieldname public.citext NOT NULL,
    issystem_param integer DEFAULT 0 NOT NULL,
    CONSTRAINT sys_status_describe_head_fieldname_check CHECK ((length((fieldname)::text) <= 50)),
    CONSTRAINT sys_status_describe_head_paramentname_check CHECK ((length((paramentname)::text) <= 225)),
    CONSTRAINT sys_status_describe_head_tablename_check CHECK ((length((tablename)::text) <= 50))
);


--
-- Name: query_order_form_goodsall; Type: VIEW; Schema: public; Owner: -
--

CREATE VIEW public.query_order_form_goodsall AS
 SELECT d.id,
    d.head_code,
    d.goods_code,
    d.goods_type,
    d.goods_name,
    d.colour,
    d.qty,
    d.goods_unit,
    d.model_size,
    d.model_dijiao,
    d.model_lock_position,
    d.glass_technics,
    d.glass_type,
    d.glass_type2,
    d.lock_size,
    d.lock_install_condition,
    d.lock_fittings,
    d.goods_status,
    d.remark_workform,
    d.remark_shipmentform,
    d.price,
    d.total_price,
    h.order_form_code,
    h.corp_code,
    h.order_date,
    h.send_date,
    h.contract_no,
    h.link_man,
    h.user_name,
    h.remark_workform AS head_remark_workform,
    h.remark_shipmentform AS head_remark_shipmentform,
    h.keyin_date,
    h.payover_date,
    h.ispay,
    h.earnest,
    h.preferential,
    h.telephon,
    h.gain_customer_name,
    ( SELECT v.statusname
           FROM public.sys_status_describe v,
            public.sys_status_describe_head b
          WHERE ((v.paramentname OPERATOR(public.=) b.paramentname) AND (b.tablename OPERATOR(public.=) 'Orvane_Order_Form_Detail'::public.citext) AND (b.fieldname OPERATOR(public.=) 'Goods_name'::public.citext) AND ((v.statusvalue)::text = ((d.goods_name)::character varying(20))::text))) AS goods_name_desc,
    ( SELECT v.statusname
           FROM public.sys_status_describe v,
            public.sys_status_describe_head b
          WHERE ((v.paramentname OPERATOR(public.=) b.paramentname) AND (b.tablename OPERATOR(public.=) 'Orvane_Order_Form_Detail'::public.citext) AND (b.fieldname OPERATOR(public.=) 'Goods_Unit'::public.citext) AND ((v.statusvalue)::text = ((d.goods_unit)::character varying(20))::text))) AS goods_unit_desc,
    ( SELECT v.statusname
           FROM public.sys_status_describe v,
            public.sys_status_describe_head b
          WHERE ((v.paramentname OPERATOR(public.=) b.paramentname) AND (b.tablename OPERATOR(public.=) 'Orvane_Order_Form_Detail'::public.citext) AND (b.fieldname OPERATOR(public.=) 'Goods_Type'::public.citext) AND ((v.statusvalue)::text = ((d.goods_type)::character varying(20))::text))) AS goods_type_desc,
    ( SELECT v.statusname
           FROM public.sys_status_describe v,
            public.sys_status_describe_head b
          WHERE ((v.paramentname OPERATOR(public.=) b.paramentname) AND (b.tablename OPERATOR(public.=) 'Orvane_Order_Form_Detail'::public.citext) AND (b.fieldname OPERATOR(public.=) 'Lock_Size'::public.citext) AND ((v.statusvalue)::text = ((d.lock_size)::character varying(20))::text))) AS lock_size_desc,
    ( SELECT v.statusname
           FROM public.sys_status_describe v,
            public.sys_status_describe_head b
          WHERE ((v.paramentname OPERATOR(public.=) b.paramentname) AND (b.tablename OPERATOR(public.=) 'Orvane_Order_Form_head'::public.citext) AND (b.fieldname OPERATOR(public.=) 'isPay'::public.citext) AND ((v.statusvalue)::text = ((h.ispay)::character varying(20))::text))) AS ispay_desc
   FROM (public.orvane_order_form_detail d
     JOIN public.orvane_order_form_head h ON ((h.order_form_code OPERATOR(public.=) d.head_code)));


--
-- Name: quotation_detail; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.quotation_detail (
    id integer NOT NULL,
    headno public.citext NOT NULL,
    goodsno public.citext,
    qty numeric(18,4),
    price numeric(18,2),
    total_price numeric(18,2),
    purchase_price numeric(18,2),
    gain_money numeric(18,2),
    remark public.citext,
    sortno integer,
    CONSTRAINT quotation_detail_goodsno_check CHECK ((length((goodsno)::text) <= 20)),
    CONSTRAINT quotation_detail_headno_check CHECK ((length((headno)::text) <= 20)),
    CONSTRAINT quotation_detail_remark_check CHECK ((length((remark)::text) <= 255))
);


--
-- Name: quotation_head; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.quotation_head (
    id integer NOT NULL,
    billno public.citext NOT NULL,
    clientno public.citext,
    link_man public.citext,
    telephon public.citext,
    rummery public.citext,
    country public.citext,
    order_date timestamp(0) without time zone,
    send_date timestamp(0) without time zone,
    payover_date timestamp(0) without time zone,
    keyin_date timestamp(0) without time zone,
    keyin_user public.citext,
    ispigeonhole integer DEFAULT 0,
    isdelete integer DEFAULT 0,
    ispay integer,
    freight numeric(18,2),
    earnest numeric(18,2),
    preferential numeric(18,2),
    remark public.citext,
    add_clientname public.citext,
    state integer DEFAULT 1,
    CONSTRAINT quotation_head_add_clientname_check CHECK ((length((add_clientname)::text) <= 50)),
    CONSTRAINT quotation_head_billno_check CHECK ((length((billno)::text) <= 20)),
    CONSTRAINT quotation_head_clientno_check CHECK ((length((clientno)::text) <= 20)),
    CONSTRAINT quotation_head_country_check CHECK ((length((country)::text) <= 20)),
    CONSTRAINT quotation_head_isdelete_check CHECK ((isdelete = ANY (ARRAY[0, 1]))),
    CONSTRAINT quotation_head_ispay_check CHECK ((ispay = ANY (ARRAY[0, 1]))),
    CONSTRAINT quotation_head_ispigeonhole_check CHECK ((ispigeonhole = ANY (ARRAY[0, 1]))),
    CONSTRAINT quotation_head_keyin_user_check CHECK ((length((keyin_user)::text) <= 20)),
    CONSTRAINT quotation_head_link_man_check CHECK ((length((link_man)::text) <= 30)),
    CONSTRAINT quotation_head_remark_check CHECK ((length((remark)::text) <= 255)),
    CONSTRAINT quotation_head_rummery_check CHECK ((length((rummery)::text) <= 100)),
    CONSTRAINT quotation_head_state_check CHECK ((state = ANY (ARRAY[0, 1]))),
    CONSTRAINT quotation_head_telephon_check CHECK ((length((telephon)::text) <= 50))
);


--
-- Name: receipt_head; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.receipt_head (
    id integer NOT NULL,
    quotationno public.citext NOT NULL,
    billno public.citext NOT NULL,
    totalprice numeric(18,0),
    billtype integer,
    keyin_user public.citext,
    keyin_date timestamp(0) without time zone,
    remark public.citext,
    state integer,
    CONSTRAINT receipt_head_billno_check CHECK ((length((billno)::text) <= 50)),
    CONSTRAINT receipt_head_keyin_user_check CHECK ((length((keyin_user)::text) <= 50)),
    CONSTRAINT receipt_head_quotationno_check CHECK ((length((quotationno)::text) <= 50)),
    CONSTRAINT receipt_head_remark_check CHECK ((length((remark)::text) <= 50)),
    CONSTRAINT receipt_head_state_check CHECK ((state = ANY (ARRAY[0, 1])))
);


--
-- Name: query_quotation_head_list; Type: VIEW; Schema: public; Owner: -
--

CREATE VIEW public.query_quotation_head_list AS
 WITH s AS (
         SELECT DISTINCT h_1.id AS head_id,
            h_1.billno,
            COALESCE(( SELECT sum(d.total_price) AS sum
                   FROM public.quotation_detail d
                  WHERE (d.headno OPERATOR(public.=) h_1.billno)), (0)::numeric) AS goods_sum,
            COALESCE(( SELECT sum(d.gain_money) AS sum
                   FROM public.quotation_detail d
                  WHERE (d.headno OPERATOR(public.=) h_1.billno)), (0)::numeric) AS gain_sum,
            COALESCE(( SELECT sum(r.totalprice) AS sum
                   FROM public.receipt_head r
                  WHERE (r.quotationno OPERATOR(public.=) h_1.billno)), (0)::numeric) AS paid_sum
           FROM public.quotation_head h_1
        )
 SELECT h.id,
    s.billno,
    h.clientno,
    h.link_man,
    h.telephon,
    h.rummery,
    h.country,
    h.order_date,
    h.send_date,
    h.payover_date,
    h.keyin_date,
    h.keyin_user,
    h.ispigeonhole,
    h.isdelete,
    h.ispay,
    h.freight,
    h.earnest,
    h.preferential,
    h.remark,
    h.add_clientname,
    h.state,
    round(s.goods_sum, 2) AS sum_goods_price,
    round(((s.goods_sum + COALESCE(h.freight, (0)::numeric)) - COALESCE(h.preferential, (0)::numeric)), 2) AS total_price,
    round(s.paid_sum, 2) AS sum_payed_money,
    round((((s.goods_sum + COALESCE(h.freight, (0)::numeric)) - COALESCE(h.preferential, (0)::numeric)) - s.paid_sum), 2) AS leave_money,
        CASE
            WHEN ((round(((s.goods_sum + COALESCE(h.freight, (0)::numeric)) - COALESCE(h.preferential, (0)::numeric)), 2) > (0)::numeric) AND (s.paid_sum <= (0)::numeric)) THEN '未收款'::text
            WHEN (round((((s.goods_sum + COALESCE(h.freight, (0)::numeric)) - COALESCE(h.preferential, (0)::numeric)) - s.paid_sum), 2) > (0)::numeric) THEN '部分收款'::text
            ELSE '已收清'::text
        END AS ispayall,
        CASE
            WHEN (h.state = 1) THEN '单据生效'::text
            ELSE '单据失效'::text
        END AS state_desc,
    round((s.gain_sum - COALESCE(h.preferential, (0)::numeric)), 2) AS total_gain_money,
    round(s.gain_sum, 2) AS sum_gain_money,
    round((s.goods_sum - s.gain_sum), 2) AS sum_goods_cost_price
   FROM (s
     JOIN public.quotation_head h ON ((h.id = s.head_id)));


--
-- Name: sys_corp; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.sys_corp (
    id integer NOT NULL,
    corp_name public.citext,
    corp_telephone public.citext,
    corp_address public.citext,
    tax_no public.citext,
    bank_code public.citext,
    linkman_name public.citext,
    linkman_telephone public.citext,
    linkman_email public.citext,
    CONSTRAINT sys_corp_bank_code_check CHECK ((length((bank_code)::text) <= 100)),
    CONSTRAINT sys_corp_corp_address_check CHECK ((length((corp_address)::text) <= 255)),
    CONSTRAINT sys_corp_corp_name_check CHECK ((length((corp_name)::text) <= 100)),
    CONSTRAINT sys_corp_corp_telephone_check CHECK ((length((corp_telephone)::text) <= 50)),
    CONSTRAINT sys_corp_linkman_email_check CHECK ((length((linkman_email)::text) <= 100)),
    CONSTRAINT sys_corp_linkman_name_check CHECK ((length((linkman_name)::text) <= 50)),
    CONSTRAINT sys_corp_linkman_telephone_check CHECK ((length((linkman_telephone)::text) <= 50)),
    CONSTRAINT sys_corp_tax_no_check CHECK ((length((tax_no)::text) <= 50))
);


--
-- Name: query_tmp; Type: VIEW; Schema: public; Owner: -
--

CREATE VIEW public.query_tmp AS
 SELECT q.id,
    q.billno,
    q.clientno,
    q.link_man,
    q.telephon,
    q.rummery,
    q.country,
    q.order_date,
    q.send_date,
    q.payover_date,
    q.keyin_date,
    q.keyin_user,
    q.ispigeonhole,
    q.isdelete,
    q.ispay,
    q.freight,
    q.earnest,
    q.preferential,
    q.remark,
    q.add_clientname,
    q.state,
    q.sum_goods_price,
    q.total_price,
    q.sum_payed_money,
    q.leave_money,
    q.ispayall,
    q.state_desc,
    q.total_gain_money,
    q.sum_gain_money,
    q.sum_goods_cost_price,
    f.corp_name AS sys_corp_name,
    f.corp_telephone AS sys_corp_telephone,
    f.corp_address AS sys_corp_address,
    f.tax_no AS sys_tax_no,
    f.bank_code AS sys_bank_code,
    f.linkman_name AS sys_linkman_name,
    f.linkman_telephone AS sys_linkman_telephone,
    f.linkman_email AS sys_linkman_email,
    c.linkman_name AS client_linkman_name,
    c.linkman_mobile AS client_mobile,
    c.linkman_telephone AS client_telephone,
    c.linkman_foreign_telephone AS client_foreign_telephone,
    c.linkman_fax AS client_fax,
    c.linkman_email AS client_email,
    c.linkman_postalcode AS client_postalcode,
    c.linkman_country AS client_country,
    c.corp_name AS client_corp_name,
    c.corp_address AS client_address,
    c.recipients AS client_recipients
   FROM ((public.query_quotation_head_list q
     LEFT JOIN public.client c ON ((c.id = ( SELECT min(c2.id) AS min
           FROM public.client c2
          WHERE (c2.corp_code OPERATOR(public.=) q.clientno)))))
     LEFT JOIN public.sys_corp f ON ((f.id = ( SELECT min(f2.id) AS min
           FROM public.sys_corp f2))));


--
-- Name: quotation_detail_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.quotation_detail ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.quotation_detail_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: quotation_head_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.quotation_head ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.quotation_head_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: receipt_detail; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.receipt_detail (
    id integer NOT NULL,
    headno public.citext NOT NULL,
    goodsclassname public.citext,
    goodsclasssize public.citext,
    goodsclassunit public.citext,
    qty integer,
    price integer,
    total_price integer,
    remark public.citext,
    CONSTRAINT receipt_detail_goodsclassname_check CHECK ((length((goodsclassname)::text) <= 50)),
    CONSTRAINT receipt_detail_goodsclasssize_check CHECK ((length((goodsclasssize)::text) <= 50)),
    CONSTRAINT receipt_detail_goodsclassunit_check CHECK ((length((goodsclassunit)::text) <= 50)),
    CONSTRAINT receipt_detail_headno_check CHECK ((length((headno)::text) <= 50)),
    CONSTRAINT receipt_detail_remark_check CHECK ((length((remark)::text) <= 50))
);


--
-- Name: receipt_detail_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.receipt_detail ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.receipt_detail_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: receipt_head_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.receipt_head ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.receipt_head_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: sys_corp_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.sys_corp ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.sys_corp_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: sys_id_autoincrement; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.sys_id_autoincrement (
    id integer NOT NULL,
    tablename public.citext NOT NULL,
    fieldname public.citext NOT NULL,
    currid public.citext,
    CONSTRAINT sys_id_autoincrement_currid_check CHECK ((length((currid)::text) <= 50)),
    CONSTRAINT sys_id_autoincrement_fieldname_check CHECK ((length((fieldname)::text) <= 50)),
    CONSTRAINT sys_id_autoincrement_tablename_check CHECK ((length((tablename)::text) <= 50))
);


--
-- Name: sys_id_autoincrement_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.sys_id_autoincrement ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.sys_id_autoincrement_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: sys_operation_table; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.sys_operation_table (
    id integer NOT NULL,
    action_name public.citext NOT NULL,
    action_title public.citext,
    form_name public.citext NOT NULL,
    parent_model public.citext,
    parent_id public.citext,
    iscontrol integer,
    CONSTRAINT sys_operation_table_action_name_check CHECK ((length((action_name)::text) <= 50)),
    CONSTRAINT sys_operation_table_action_title_check CHECK ((length((action_title)::text) <= 50)),
    CONSTRAINT sys_operation_table_form_name_check CHECK ((length((form_name)::text) <= 50)),
    CONSTRAINT sys_operation_table_parent_id_check CHECK ((length((parent_id)::text) <= 50)),
    CONSTRAINT sys_operation_table_parent_model_check CHECK ((length((parent_model)::text) <= 50))
);


--
-- Name: sys_operation_table_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.sys_operation_table ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.sys_operation_table_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: sys_status_describe_head_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.sys_status_describe_head ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.sys_status_describe_head_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: sys_status_describe_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.sys_status_describe ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.sys_status_describe_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: sys_user; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.sys_user (
    id integer NOT NULL,
    user_name public.citext NOT NULL,
    password public.citext,
    telephone public.citext,
    email public.citext,
    user_group public.citext,
    remark public.citext,
    type integer DEFAULT 1 NOT NULL,
    CONSTRAINT sys_user_email_check CHECK ((length((email)::text) <= 50)),
    CONSTRAINT sys_user_password_check CHECK ((length((password)::text) <= 255)),
    CONSTRAINT sys_user_remark_check CHECK ((length((remark)::text) <= 255)),
    CONSTRAINT sys_user_telephone_check CHECK ((length((telephone)::text) <= 50)),
    CONSTRAINT sys_user_user_group_check CHECK ((length((user_group)::text) <= 50)),
    CONSTRAINT sys_user_user_name_check CHECK ((length((user_name)::text) <= 50))
);


--
-- Name: sys_user_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.sys_user ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.sys_user_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: sys_user_operation; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.sys_user_operation (
    id integer NOT NULL,
    user_name public.citext NOT NULL,
    action_id integer NOT NULL,
    CONSTRAINT sys_user_operation_user_name_check CHECK ((length((user_name)::text) <= 50))
);


--
-- Name: sys_user_operation_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.sys_user_operation ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.sys_user_operation_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: temp_user_operation; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.temp_user_operation (
    id integer NOT NULL,
    action_name public.citext,
    action_title public.citext,
    form_name public.citext,
    parent_model public.citext,
    parent_id public.citext,
    iscontrol integer,
    user_name public.citext,
    img_no integer,
    CONSTRAINT temp_user_operation_action_name_check CHECK ((length((action_name)::text) <= 50)),
    CONSTRAINT temp_user_operation_action_title_check CHECK ((length((action_title)::text) <= 50)),
    CONSTRAINT temp_user_operation_form_name_check CHECK ((length((form_name)::text) <= 50)),
    CONSTRAINT temp_user_operation_parent_id_check CHECK ((length((parent_id)::text) <= 50)),
    CONSTRAINT temp_user_operation_parent_model_check CHECK ((length((parent_model)::text) <= 50)),
    CONSTRAINT temp_user_operation_user_name_check CHECK ((length((user_name)::text) <= 50))
);


--
-- Name: unit_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.unit ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.unit_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Data for Name: base_orvane_customer_price_table; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.base_orvane_customer_price_table VALUES ('00001', 11, NULL, NULL, NULL, 28, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '示例酒店的单价');


--
-- Data for Name: base_orvane_price_table; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.base_orvane_price_table VALUES ('', 12, NULL, NULL, NULL, 30, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '默认单价');


--
-- Data for Name: client; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.client VALUES (1, '00001', '李经理', '13900000001', NULL, NULL, NULL, NULL, NULL, NULL, '示例酒店', NULL, '深圳市福田区', NULL, NULL, 2, '老客户', NULL);
INSERT INTO public.client VALUES (2, '00002', '王先生', '13900000002', NULL, NULL, NULL, NULL, NULL, NULL, '示例宾馆', NULL, '佛山市', NULL, NULL, 1, '', NULL);


--
-- Data for Name: client_group; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.client_group VALUES (1, '全部客户', -1, 0, 0);
INSERT INTO public.client_group VALUES (2, '华南客户', 1, 0, 1);


--
-- Data for Name: goods; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.goods VALUES (1, 'SP0001', '不锈钢门锁', 'A1', '标准', 'UN001', 3.0200, 3.0200, NULL, NULL, '', '超级用户', '2024-03-01 09:30:00', NULL, 2, NULL, 1.5000, 1, 3.02, NULL, 'G0001');
INSERT INTO public.goods VALUES (2, 'SP0002', '钢化玻璃', 'B2', '8mm', 'UN002', 120.0000, 120.0000, NULL, NULL, '', '超级用户', '2024-03-02 10:00:00', NULL, 1, NULL, 80.0000, 2, 240.00, NULL, 'G0002');
INSERT INTO public.goods VALUES (3, 'SP0003', '合页', 'C3', '4寸', 'UN001', 5.5000, 5.5000, NULL, NULL, '', '超级用户', '2024-03-03 11:00:00', NULL, 2, NULL, 2.2500, 4, 22.00, NULL, 'G0001');


--
-- Data for Name: goods_group; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.goods_group VALUES (1, '全部商品', '', '', -1, 0);
INSERT INTO public.goods_group VALUES (2, '门锁', '标准', '把', 1, 0);


--
-- Data for Name: orvane_order_form_detail; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_order_form_detail VALUES (1, 'DD2024030001', '001', 0, 0, 0, 2.0000, 0, '2000x900', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, NULL, 850.25, 1700.50);


--
-- Data for Name: orvane_order_form_head; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_order_form_head VALUES (1, 'DD2024030001', '00001', '2024-03-02 00:00:00', '2024-03-15 00:00:00', 'HT-001', '李经理', '超级用户', NULL, NULL, '2024-03-02 00:00:00', NULL, 0, 0, 0, 50.50, 0.00, '13900000001', '示例酒店');


--
-- Data for Name: orvane_shipment_form_detail; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_shipment_form_detail VALUES (1, 1, 'FH2024030001', '001');


--
-- Data for Name: orvane_shipment_form_head; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_shipment_form_head VALUES (1, 'FH2024030001', '2024-03-05 00:00:00', '超级用户', '13900000001');


--
-- Data for Name: orvane_ware_out_form_detail; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_ware_out_form_detail VALUES (1, 'CK2024030001', '平开门', '门锁');


--
-- Data for Name: orvane_ware_out_form_head; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_ware_out_form_head VALUES (1, 'CK2024030001', '2024-03-04 00:00:00', '超级用户');


--
-- Data for Name: orvane_work_form_detail; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_work_form_detail VALUES (1, 'GD2024030001', 'DD2024030001', '001');


--
-- Data for Name: orvane_work_form_head; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.orvane_work_form_head VALUES (1, 'GD2024030001', 'DD2024030001', 0, '2024-03-03 00:00:00', '超级用户', '');


--
-- Data for Name: payout; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.payout VALUES (1, '2024-03-07 00:00:00', '0', 150, '运费');
INSERT INTO public.payout VALUES (2, '2024-03-08 00:00:00', '1', 3000, '三月工资');


--
-- Data for Name: provider; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.provider VALUES (1, 'G0001', NULL, '示例五金', NULL, NULL, NULL, NULL, '陈先生', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '示例五金厂', NULL, 2);
INSERT INTO public.provider VALUES (2, 'G0002', NULL, '示例玻璃', NULL, NULL, NULL, NULL, '周小姐', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '示例玻璃厂', NULL, 1);


--
-- Data for Name: provider_group; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.provider_group VALUES (1, '全部供应商', -1, 0, 0);
INSERT INTO public.provider_group VALUES (2, '五金供应商', 1, 0, 1);


--
-- Data for Name: quotation_detail; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.quotation_detail VALUES (1, 'BJ2024030001', 'SP0001', 1.0000, 3.02, 3.02, 1.50, 1.52, '', 1);
INSERT INTO public.quotation_detail VALUES (2, 'BJ2024030002', 'SP0002', 2.5000, 120.00, 300.00, 80.00, 100.00, '加急', 1);
INSERT INTO public.quotation_detail VALUES (3, 'BJ2024030002', 'SP0003', 4.0000, 5.50, 22.00, 2.25, 13.00, '', 2);


--
-- Data for Name: quotation_head; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.quotation_head VALUES (1, 'BJ2024030001', '00001', '李经理', '13900000001', '示例酒店', '中国', '2024-03-01 00:00:00', '2024-03-10 00:00:00', '2024-03-20 00:00:00', '2024-03-01 00:00:00', '超级用户', 0, 0, 0, 20.00, 0.00, 5.00, '', '示例酒店', 1);
INSERT INTO public.quotation_head VALUES (2, 'BJ2024030002', '00002', '王先生', '13900000002', '示例宾馆', '中国', '2024-03-02 00:00:00', '2024-03-12 00:00:00', '2024-03-22 00:00:00', '2024-03-02 00:00:00', '张会计', 0, 0, 1, 0.00, 100.00, 0.00, '', '示例宾馆', 1);


--
-- Data for Name: receipt_detail; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.receipt_detail VALUES (1, 'SK2024030002', '钢化玻璃', '8mm', '平方米', 2, 80, 160, '');
INSERT INTO public.receipt_detail VALUES (2, 'SK2024030002', '合页', '4寸', '把', 4, 10, 40, '');


--
-- Data for Name: receipt_head; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.receipt_head VALUES (1, 'BJ2024030001', 'SK2024030001', 18, 0, '张会计', '2024-03-05 00:00:00', '订金', 1);
INSERT INTO public.receipt_head VALUES (2, 'BJ2024030002', 'SK2024030002', 200, 1, '张会计', '2024-03-06 00:00:00', '', 1);


--
-- Data for Name: sys_corp; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.sys_corp VALUES (1, '广州示例门窗有限公司', '020-88886666', '广州市天河区示例路1号', '', '', '', '', '');


--
-- Data for Name: sys_id_autoincrement; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.sys_id_autoincrement VALUES (1, 'quotation_head', 'billno', 'BJ0000000000');
INSERT INTO public.sys_id_autoincrement VALUES (2, 'receipt_head', 'billno', 'AA0000000000');
INSERT INTO public.sys_id_autoincrement VALUES (3, 'orvane_order_form_head', 'order_form_code', 'AA0000000000');
INSERT INTO public.sys_id_autoincrement VALUES (4, 'orvane_work_form_head', 'work_form_code', '0000000000');
INSERT INTO public.sys_id_autoincrement VALUES (5, 'orvane_order_form_detail', 'goods_code', '0');
INSERT INTO public.sys_id_autoincrement VALUES (6, 'customer_provider', 'corp_code', '00000');
INSERT INTO public.sys_id_autoincrement VALUES (7, 'goods', 'code', 'SP00000000');
INSERT INTO public.sys_id_autoincrement VALUES (8, 'unit', 'unit_code', 'UN000');
INSERT INTO public.sys_id_autoincrement VALUES (9, 'accountbook', 'databasename', 'UserAccountBook001');


--
-- Data for Name: sys_operation_table; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.sys_operation_table VALUES (1, 'action_input_bill', '填制单据', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (2, 'action_query_bill', '单据查询', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (3, 'action_stat_report', '统计报表', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (4, 'action_base_info', '基本资料', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (5, 'action15', '支出管理', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (6, 'action22', '订货单', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (7, 'action21', '报价单管理', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (8, 'action1', '填制订货记录表', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (9, 'action4', '填制出货单', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (10, 'action5', '查询订货记录表', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (11, 'action6', '查询生产作业单', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (12, 'action7', '查询出仓单', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (13, 'action8', '查询收据', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (14, 'action9', '支出统计', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (15, 'action10', '收入统计', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (16, 'action11', '利润统计', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (17, 'action12', '管理客户档案', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (18, 'action23', '供应商管理', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (19, 'action24', '计量单位', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (20, 'action13', '管理系统参数表', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (21, 'action14', '单价表默认值', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (22, 'action16', '支出管理-运输费', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (23, 'action17', '支出管理-工资', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (24, 'action18', '支出管理-日杂项', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (25, 'action19', '支出管理-汇款', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (26, 'action_manusystemsetting', '系统选项菜单', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (27, 'action_manuhelp', '帮助菜单', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (28, 'action_loginagain', '系统设置菜单-重新登陆', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (29, 'action_manuitempowermanger', '系统设置菜单-用户权限管理', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (30, 'action_syscorpinfo', '系统设置菜单-使用单位资料', 'main_frm', 'main_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (31, 'action_changepassword', '系统设置菜单-修改密码', 'main_frm', 'main_frm', '-1', 0);
INSERT INTO public.sys_operation_table VALUES (32, 'action_saveoperation', '保存权限设置', 'sys_user_operation_frm', 'action_manuitempowermanger', '29', 1);
INSERT INTO public.sys_operation_table VALUES (33, 'action_adduser', '增加用户', 'sys_user_operation_frm', 'action_manuitempowermanger', '29', 1);
INSERT INTO public.sys_operation_table VALUES (34, 'action_addgroup', '增加组', 'sys_user_operation_frm', 'action_manuitempowermanger', '29', 1);
INSERT INTO public.sys_operation_table VALUES (35, 'action_deleteuser', '删除', 'sys_user_operation_frm', 'action_manuitempowermanger', '29', 1);
INSERT INTO public.sys_operation_table VALUES (36, 'action_edit', '修改', 'sys_currcorpinfo_frm', 'action_syscorpinfo', '30', 1);
INSERT INTO public.sys_operation_table VALUES (37, 'action_save', '保存', 'sys_currcorpinfo_frm', 'action_syscorpinfo', '30', 1);
INSERT INTO public.sys_operation_table VALUES (38, 'action_cancel', '取消修改', 'sys_currcorpinfo_frm', 'action_syscorpinfo', '30', 1);
INSERT INTO public.sys_operation_table VALUES (39, 'action_add', '添加', 'sys_tablefieldstatus_frm', 'action13', '20', 1);
INSERT INTO public.sys_operation_table VALUES (40, 'action_delete', '删除', 'sys_tablefieldstatus_frm', 'action13', '20', 1);
INSERT INTO public.sys_operation_table VALUES (41, 'action_select', '选择', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (42, 'action_checkreturnvalue', '退出时判断返回值', 'form_client_list', 'action12', '17', 0);
INSERT INTO public.sys_operation_table VALUES (43, 'action_addcustomer', '新建客户', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (44, 'action_editcustomer', '修改客户', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (45, 'action_deletecustomer', '删除客户', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (46, 'action_savecustomer', '保存客户', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (47, 'action_customerprice', '单价表', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (48, 'action_orderformlist', '订货记录', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (49, 'action1', '打印地址', 'form_client_list', 'action12', '17', 1);
INSERT INTO public.sys_operation_table VALUES (50, 'action_edit', '修改', 'form_client_edit', 'action_editcustomer', '44', 1);
INSERT INTO public.sys_operation_table VALUES (51, 'action_save', '保存', 'form_client_edit', 'action_editcustomer', '44', 1);
INSERT INTO public.sys_operation_table VALUES (52, 'action_cancel', '取消修改', 'form_client_edit', 'action_editcustomer', '44', 1);
INSERT INTO public.sys_operation_table VALUES (53, 'action_select', '选择', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (54, 'action_checkreturnvalue', '退出时判断返回值', 'form_provider_list', 'action23', '18', 0);
INSERT INTO public.sys_operation_table VALUES (55, 'action_addcustomer', '新建客户', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (56, 'action_editcustomer', '修改客户', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (57, 'action_deletecustomer', '删除客户', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (58, 'action_savecustomer', '保存客户', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (59, 'action_customerprice', '单价表', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (60, 'action_orderformlist', '订货记录', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (61, 'action1', '打印地址', 'form_provider_list', 'action23', '18', 1);
INSERT INTO public.sys_operation_table VALUES (62, 'action_edit', '修改', 'form_provider_edit', 'action_editcustomer', '56', 1);
INSERT INTO public.sys_operation_table VALUES (63, 'action_save', '保存', 'form_provider_edit', 'action_editcustomer', '56', 1);
INSERT INTO public.sys_operation_table VALUES (64, 'action_cancel', '取消修改', 'form_provider_edit', 'action_editcustomer', '56', 1);
INSERT INTO public.sys_operation_table VALUES (65, 'action_addgoods', '新建商品', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (66, 'action_editgoods', '修改商品', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (67, 'action_deletegoods', '删除商品', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (68, 'action_addgroup', '增加分类', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (69, 'action_editgroup', '编辑分类', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (70, 'action_deletegroup', '删除分类', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (71, 'action_selectgoodsfinish', '商品选择完毕', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (72, 'action_selectgoodsintolist', '添加商品到选择列表', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (73, 'action_selectgoodsouttolist', '从选择列表中移除商品', 'base_goods_frm', 'base_goods_frm', '-1', 1);
INSERT INTO public.sys_operation_table VALUES (74, 'action_save', '保存', 'frm_goods_edit', 'action_editgoods', '66', 1);
INSERT INTO public.sys_operation_table VALUES (75, 'action_saveandexit', '保存并退出', 'frm_goods_edit', 'action_editgoods', '66', 1);
INSERT INTO public.sys_operation_table VALUES (76, 'action_addgoods', '增加下个商品', 'frm_goods_edit', 'action_editgoods', '66', 1);
INSERT INTO public.sys_operation_table VALUES (77, 'action_cancle', '取消', 'frm_goods_edit', 'action_editgoods', '66', 1);
INSERT INTO public.sys_operation_table VALUES (78, 'action_exit', '退出', 'frm_goods_edit', 'action_editgoods', '66', 1);
INSERT INTO public.sys_operation_table VALUES (79, 'action_selectprovider', '选择供应商', 'frm_goods_edit', 'action_editgoods', '66', 1);
INSERT INTO public.sys_operation_table VALUES (80, 'action_add', '增加', 'base_unit_frm', 'action24', '19', 1);
INSERT INTO public.sys_operation_table VALUES (81, 'action_delete', '删除', 'base_unit_frm', 'action24', '19', 1);
INSERT INTO public.sys_operation_table VALUES (82, 'action_save', '保存', 'base_unit_frm', 'action24', '19', 1);
INSERT INTO public.sys_operation_table VALUES (83, 'action_edit', '编辑', 'base_unit_frm', 'action24', '19', 1);
INSERT INTO public.sys_operation_table VALUES (84, 'action_select', '选取', 'base_unit_frm', 'action24', '19', 1);


--
-- Data for Name: sys_status_describe; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.sys_status_describe VALUES (1, '收据类型', '0', '订金收据', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (2, '收据类型', '1', '收款收据', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (3, '费用名目', '0', '运输费', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (4, '费用名目', '1', '工资', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (5, '费用名目', '2', '日杂费', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (6, '费用名目', '3', '汇款', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (7, '付款状态', '0', '未付清', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (8, '付款状态', '1', '已经付清余额', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (9, '产品跟踪', '0', '待生产', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (10, '产品跟踪', '1', '生产中', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (11, '产品跟踪', '2', '已完工', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (12, '产品跟踪', '3', '已出货', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.sys_status_describe VALUES (13, '货品名称', '0', '平开门', NULL, NULL, 1.50, NULL, NULL, NULL);


--
-- Data for Name: sys_status_describe_head; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.sys_status_describe_head VALUES (1, '收据类型', 'Receipt_Head', 'BillType', 1);
INSERT INTO public.sys_status_describe_head VALUES (2, '费用名目', 'payout', 'subject', 1);
INSERT INTO public.sys_status_describe_head VALUES (3, '付款状态', 'Orvane_Order_Form_head', 'isPay', 1);
INSERT INTO public.sys_status_describe_head VALUES (4, '货品名称', 'Orvane_Order_Form_Detail', 'Goods_name', 0);
INSERT INTO public.sys_status_describe_head VALUES (5, '计量单位', 'Orvane_Order_Form_Detail', 'Goods_Unit', 0);
INSERT INTO public.sys_status_describe_head VALUES (6, '货品系列', 'Orvane_Order_Form_Detail', 'Goods_Type', 0);
INSERT INTO public.sys_status_describe_head VALUES (7, '锁具-型号', 'Orvane_Order_Form_Detail', 'Lock_Size', 0);
INSERT INTO public.sys_status_describe_head VALUES (8, '型材颜色', 'Orvane_Order_Form_Detail', 'Colour', 0);
INSERT INTO public.sys_status_describe_head VALUES (9, '货品规格-锁位', 'Orvane_Order_Form_Detail', 'Model_Lock_Position', 0);
INSERT INTO public.sys_status_describe_head VALUES (10, '玻璃-品种1', 'Orvane_Order_Form_Detail', 'Glass_Type', 0);
INSERT INTO public.sys_status_describe_head VALUES (11, '玻璃-品种2', 'Orvane_Order_Form_Detail', 'Glass_Type2', 0);
INSERT INTO public.sys_status_describe_head VALUES (12, '锁具-安装情况', 'Orvane_Order_Form_Detail', 'Lock_Install_Condition', 0);
INSERT INTO public.sys_status_describe_head VALUES (13, '产品跟踪', 'Orvane_Order_Form_Detail', 'Goods_Status', 0);


--
-- Data for Name: sys_user; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.sys_user VALUES (1, '管理员组', NULL, '', '', '0', '系统管理员', 0);
INSERT INTO public.sys_user VALUES (2, '超级用户', '$argon2id$v=19$m=65536,t=2,p=1$UQOrPCqFPlw3JrYEPoVfDg$xMtYqW0F9t8K5uAu33ABWJhX9vrnvSr9BBBJkibk3Xk', '', '', '管理员组', '系统内置的超级用户', 1);
INSERT INTO public.sys_user VALUES (3, '财务组', '', '', '', '0', '财务人员', 0);
INSERT INTO public.sys_user VALUES (4, '张会计', '', '13800000000', 'zhang@example.cn', '财务组', '', 1);


--
-- Data for Name: sys_user_operation; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.sys_user_operation VALUES (1, '管理员组', 1);
INSERT INTO public.sys_user_operation VALUES (2, '管理员组', 2);
INSERT INTO public.sys_user_operation VALUES (3, '管理员组', 3);
INSERT INTO public.sys_user_operation VALUES (4, '管理员组', 4);
INSERT INTO public.sys_user_operation VALUES (5, '管理员组', 5);
INSERT INTO public.sys_user_operation VALUES (6, '管理员组', 6);
INSERT INTO public.sys_user_operation VALUES (7, '管理员组', 7);
INSERT INTO public.sys_user_operation VALUES (8, '管理员组', 8);
INSERT INTO public.sys_user_operation VALUES (9, '管理员组', 9);
INSERT INTO public.sys_user_operation VALUES (10, '管理员组', 10);
INSERT INTO public.sys_user_operation VALUES (11, '管理员组', 11);
INSERT INTO public.sys_user_operation VALUES (12, '管理员组', 12);
INSERT INTO public.sys_user_operation VALUES (13, '管理员组', 13);
INSERT INTO public.sys_user_operation VALUES (14, '管理员组', 14);
INSERT INTO public.sys_user_operation VALUES (15, '管理员组', 15);
INSERT INTO public.sys_user_operation VALUES (16, '管理员组', 16);
INSERT INTO public.sys_user_operation VALUES (17, '管理员组', 17);
INSERT INTO public.sys_user_operation VALUES (18, '管理员组', 18);
INSERT INTO public.sys_user_operation VALUES (19, '管理员组', 19);
INSERT INTO public.sys_user_operation VALUES (20, '管理员组', 20);
INSERT INTO public.sys_user_operation VALUES (21, '管理员组', 21);
INSERT INTO public.sys_user_operation VALUES (22, '管理员组', 22);
INSERT INTO public.sys_user_operation VALUES (23, '管理员组', 23);
INSERT INTO public.sys_user_operation VALUES (24, '管理员组', 24);
INSERT INTO public.sys_user_operation VALUES (25, '管理员组', 25);
INSERT INTO public.sys_user_operation VALUES (26, '管理员组', 26);
INSERT INTO public.sys_user_operation VALUES (27, '管理员组', 27);
INSERT INTO public.sys_user_operation VALUES (28, '管理员组', 28);
INSERT INTO public.sys_user_operation VALUES (29, '管理员组', 29);
INSERT INTO public.sys_user_operation VALUES (30, '管理员组', 30);
INSERT INTO public.sys_user_operation VALUES (31, '管理员组', 31);
INSERT INTO public.sys_user_operation VALUES (32, '管理员组', 32);
INSERT INTO public.sys_user_operation VALUES (33, '管理员组', 33);
INSERT INTO public.sys_user_operation VALUES (34, '管理员组', 34);
INSERT INTO public.sys_user_operation VALUES (35, '管理员组', 35);
INSERT INTO public.sys_user_operation VALUES (36, '管理员组', 36);
INSERT INTO public.sys_user_operation VALUES (37, '管理员组', 37);
INSERT INTO public.sys_user_operation VALUES (38, '管理员组', 38);
INSERT INTO public.sys_user_operation VALUES (39, '管理员组', 39);
INSERT INTO public.sys_user_operation VALUES (40, '管理员组', 40);
INSERT INTO public.sys_user_operation VALUES (41, '管理员组', 41);
INSERT INTO public.sys_user_operation VALUES (42, '管理员组', 42);
INSERT INTO public.sys_user_operation VALUES (43, '管理员组', 43);
INSERT INTO public.sys_user_operation VALUES (44, '管理员组', 44);
INSERT INTO public.sys_user_operation VALUES (45, '管理员组', 45);
INSERT INTO public.sys_user_operation VALUES (46, '管理员组', 46);
INSERT INTO public.sys_user_operation VALUES (47, '管理员组', 47);
INSERT INTO public.sys_user_operation VALUES (48, '管理员组', 48);
INSERT INTO public.sys_user_operation VALUES (49, '管理员组', 49);
INSERT INTO public.sys_user_operation VALUES (50, '管理员组', 50);
INSERT INTO public.sys_user_operation VALUES (51, '管理员组', 51);
INSERT INTO public.sys_user_operation VALUES (52, '管理员组', 52);
INSERT INTO public.sys_user_operation VALUES (53, '管理员组', 53);
INSERT INTO public.sys_user_operation VALUES (54, '管理员组', 54);
INSERT INTO public.sys_user_operation VALUES (55, '管理员组', 55);
INSERT INTO public.sys_user_operation VALUES (56, '管理员组', 56);
INSERT INTO public.sys_user_operation VALUES (57, '管理员组', 57);
INSERT INTO public.sys_user_operation VALUES (58, '管理员组', 58);
INSERT INTO public.sys_user_operation VALUES (59, '管理员组', 59);
INSERT INTO public.sys_user_operation VALUES (60, '管理员组', 60);
INSERT INTO public.sys_user_operation VALUES (61, '管理员组', 61);
INSERT INTO public.sys_user_operation VALUES (62, '管理员组', 62);
INSERT INTO public.sys_user_operation VALUES (63, '管理员组', 63);
INSERT INTO public.sys_user_operation VALUES (64, '管理员组', 64);
INSERT INTO public.sys_user_operation VALUES (65, '管理员组', 65);
INSERT INTO public.sys_user_operation VALUES (66, '管理员组', 66);
INSERT INTO public.sys_user_operation VALUES (67, '管理员组', 67);
INSERT INTO public.sys_user_operation VALUES (68, '管理员组', 68);
INSERT INTO public.sys_user_operation VALUES (69, '管理员组', 69);
INSERT INTO public.sys_user_operation VALUES (70, '管理员组', 70);
INSERT INTO public.sys_user_operation VALUES (71, '管理员组', 71);
INSERT INTO public.sys_user_operation VALUES (72, '管理员组', 72);
INSERT INTO public.sys_user_operation VALUES (73, '管理员组', 73);
INSERT INTO public.sys_user_operation VALUES (74, '管理员组', 74);
INSERT INTO public.sys_user_operation VALUES (75, '管理员组', 75);
INSERT INTO public.sys_user_operation VALUES (76, '管理员组', 76);
INSERT INTO public.sys_user_operation VALUES (77, '管理员组', 77);
INSERT INTO public.sys_user_operation VALUES (78, '管理员组', 78);
INSERT INTO public.sys_user_operation VALUES (79, '管理员组', 79);
INSERT INTO public.sys_user_operation VALUES (80, '管理员组', 80);
INSERT INTO public.sys_user_operation VALUES (81, '管理员组', 81);
INSERT INTO public.sys_user_operation VALUES (82, '管理员组', 82);
INSERT INTO public.sys_user_operation VALUES (83, '管理员组', 83);
INSERT INTO public.sys_user_operation VALUES (84, '管理员组', 84);
INSERT INTO public.sys_user_operation VALUES (85, '财务组', 1);
INSERT INTO public.sys_user_operation VALUES (86, '财务组', 2);


--
-- Data for Name: temp_user_operation; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.temp_user_operation VALUES (1, 'action1', '报价单', 'main_frm', 'main_frm', '-1', 1, '张会计', 0);


--
-- Data for Name: unit; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.unit VALUES (1, 'UN001', '把', '');
INSERT INTO public.unit VALUES (2, 'UN002', '平方米', '');


--
-- Name: client_group_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.client_group_id_seq', 2, true);


--
-- Name: client_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.client_id_seq', 2, true);


--
-- Name: goods_group_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.goods_group_id_seq', 2, true);


--
-- Name: goods_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.goods_id_seq', 3, true);


--
-- Name: orvane_order_form_detail_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_order_form_detail_id_seq', 1, true);


--
-- Name: orvane_order_form_head_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_order_form_head_id_seq', 1, true);


--
-- Name: orvane_shipment_form_detail_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_shipment_form_detail_id_seq', 1, true);


--
-- Name: orvane_shipment_form_head_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_shipment_form_head_id_seq', 1, true);


--
-- Name: orvane_ware_out_form_detail_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_ware_out_form_detail_id_seq', 1, true);


--
-- Name: orvane_ware_out_form_head_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_ware_out_form_head_id_seq', 1, true);


--
-- Name: orvane_work_form_detail_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_work_form_detail_id_seq', 1, true);


--
-- Name: orvane_work_form_head_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.orvane_work_form_head_id_seq', 1, true);


--
-- Name: payout_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.payout_id_seq', 2, true);


--
-- Name: provider_group_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.provider_group_id_seq', 2, true);


--
-- Name: provider_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.provider_id_seq', 2, true);


--
-- Name: quotation_detail_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.quotation_detail_id_seq', 3, true);


--
-- Name: quotation_head_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.quotation_head_id_seq', 2, true);


--
-- Name: receipt_detail_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.receipt_detail_id_seq', 2, true);


--
-- Name: receipt_head_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.receipt_head_id_seq', 2, true);


--
-- Name: sys_corp_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.sys_corp_id_seq', 1, true);


--
-- Name: sys_id_autoincrement_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.sys_id_autoincrement_id_seq', 9, true);


--
-- Name: sys_operation_table_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.sys_operation_table_id_seq', 84, true);


--
-- Name: sys_status_describe_head_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.sys_status_describe_head_id_seq', 13, true);


--
-- Name: sys_status_describe_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.sys_status_describe_id_seq', 13, true);


--
-- Name: sys_user_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.sys_user_id_seq', 4, true);


--
-- Name: sys_user_operation_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.sys_user_operation_id_seq', 86, true);


--
-- Name: unit_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.unit_id_seq', 2, true);


--
-- Name: base_orvane_customer_price_table base_orvane_customer_price_table_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.base_orvane_customer_price_table
    ADD CONSTRAINT base_orvane_customer_price_table_pkey PRIMARY KEY (corp_code);


--
-- Name: base_orvane_price_table base_orvane_price_table_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.base_orvane_price_table
    ADD CONSTRAINT base_orvane_price_table_pkey PRIMARY KEY (corp_code);


--
-- Name: client_group client_group_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.client_group
    ADD CONSTRAINT client_group_pkey PRIMARY KEY (id);


--
-- Name: client client_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.client
    ADD CONSTRAINT client_pkey PRIMARY KEY (id);


--
-- Name: goods_group goods_group_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.goods_group
    ADD CONSTRAINT goods_group_pkey PRIMARY KEY (id);


--
-- Name: goods goods_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.goods
    ADD CONSTRAINT goods_pkey PRIMARY KEY (id);


--
-- Name: orvane_order_form_detail orvane_order_form_detail_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_order_form_detail
    ADD CONSTRAINT orvane_order_form_detail_pkey PRIMARY KEY (id);


--
-- Name: orvane_order_form_head orvane_order_form_head_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_order_form_head
    ADD CONSTRAINT orvane_order_form_head_pkey PRIMARY KEY (id);


--
-- Name: orvane_shipment_form_detail orvane_shipment_form_detail_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_shipment_form_detail
    ADD CONSTRAINT orvane_shipment_form_detail_pkey PRIMARY KEY (id);


--
-- Name: orvane_shipment_form_head orvane_shipment_form_head_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_shipment_form_head
    ADD CONSTRAINT orvane_shipment_form_head_pkey PRIMARY KEY (id);


--
-- Name: orvane_ware_out_form_detail orvane_ware_out_form_detail_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_ware_out_form_detail
    ADD CONSTRAINT orvane_ware_out_form_detail_pkey PRIMARY KEY (id);


--
-- Name: orvane_ware_out_form_head orvane_ware_out_form_head_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_ware_out_form_head
    ADD CONSTRAINT orvane_ware_out_form_head_pkey PRIMARY KEY (id);


--
-- Name: orvane_work_form_detail orvane_work_form_detail_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_work_form_detail
    ADD CONSTRAINT orvane_work_form_detail_pkey PRIMARY KEY (id);


--
-- Name: orvane_work_form_head orvane_work_form_head_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.orvane_work_form_head
    ADD CONSTRAINT orvane_work_form_head_pkey PRIMARY KEY (id);


--
-- Name: payout payout_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.payout
    ADD CONSTRAINT payout_pkey PRIMARY KEY (id);


--
-- Name: provider_group provider_group_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.provider_group
    ADD CONSTRAINT provider_group_pkey PRIMARY KEY (id);


--
-- Name: provider provider_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.provider
    ADD CONSTRAINT provider_pkey PRIMARY KEY (id);


--
-- Name: quotation_detail quotation_detail_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.quotation_detail
    ADD CONSTRAINT quotation_detail_pkey PRIMARY KEY (id);


--
-- Name: quotation_head quotation_head_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.quotation_head
    ADD CONSTRAINT quotation_head_pkey PRIMARY KEY (id);


--
-- Name: receipt_detail receipt_detail_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.receipt_detail
    ADD CONSTRAINT receipt_detail_pkey PRIMARY KEY (id);


--
-- Name: receipt_head receipt_head_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.receipt_head
    ADD CONSTRAINT receipt_head_pkey PRIMARY KEY (id);


--
-- Name: sys_corp sys_corp_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.sys_corp
    ADD CONSTRAINT sys_corp_pkey PRIMARY KEY (id);


--
-- Name: sys_id_autoincrement sys_id_autoincrement_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.sys_id_autoincrement
    ADD CONSTRAINT sys_id_autoincrement_pkey PRIMARY KEY (id);


--
-- Name: sys_operation_table sys_operation_table_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.sys_operation_table
    ADD CONSTRAINT sys_operation_table_pkey PRIMARY KEY (id);


--
-- Name: sys_status_describe_head sys_status_describe_head_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.sys_status_describe_head
    ADD CONSTRAINT sys_status_describe_head_pkey PRIMARY KEY (id);


--
-- Name: sys_status_describe sys_status_describe_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.sys_status_describe
    ADD CONSTRAINT sys_status_describe_pkey PRIMARY KEY (id);


--
-- Name: sys_user_operation sys_user_operation_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.sys_user_operation
    ADD CONSTRAINT sys_user_operation_pkey PRIMARY KEY (id);


--
-- Name: sys_user sys_user_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.sys_user
    ADD CONSTRAINT sys_user_pkey PRIMARY KEY (id);


--
-- Name: temp_user_operation temp_user_operation_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.temp_user_operation
    ADD CONSTRAINT temp_user_operation_pkey PRIMARY KEY (id);


--
-- Name: unit unit_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.unit
    ADD CONSTRAINT unit_pkey PRIMARY KEY (id);


--
-- Name: ix_client_code; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_client_code ON public.client USING btree (corp_code);


--
-- Name: ix_client_group; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_client_group ON public.client USING btree (groupclass);


--
-- Name: ix_client_group_parent; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_client_group_parent ON public.client_group USING btree (parent_id);


--
-- Name: ix_goods_class; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_goods_class ON public.goods USING btree (goods_class);


--
-- Name: ix_goods_group_parent; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_goods_group_parent ON public.goods_group USING btree (parent_id);


--
-- Name: ix_goods_provider; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_goods_provider ON public.goods USING btree (provide_corp);


--
-- Name: ix_goods_unit; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_goods_unit ON public.goods USING btree (goods_unit);


--
-- Name: ix_orvane_order_form_head_corp; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_orvane_order_form_head_corp ON public.orvane_order_form_head USING btree (corp_code);


--
-- Name: ix_orvane_shipment_form_detail_head; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_orvane_shipment_form_detail_head ON public.orvane_shipment_form_detail USING btree (head_code);


--
-- Name: ix_orvane_ware_out_form_detail_head; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_orvane_ware_out_form_detail_head ON public.orvane_ware_out_form_detail USING btree (head_code);


--
-- Name: ix_orvane_work_form_detail_head; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_orvane_work_form_detail_head ON public.orvane_work_form_detail USING btree (head_code);


--
-- Name: ix_orvane_work_form_detail_order; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_orvane_work_form_detail_order ON public.orvane_work_form_detail USING btree (order_form_code);


--
-- Name: ix_orvane_work_form_head_order; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_orvane_work_form_head_order ON public.orvane_work_form_head USING btree (order_form_code);


--
-- Name: ix_payout_paytime; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_payout_paytime ON public.payout USING btree (paytime);


--
-- Name: ix_payout_subject; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_payout_subject ON public.payout USING btree (subject, paytime);


--
-- Name: ix_provider_code; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_provider_code ON public.provider USING btree (corp_code);


--
-- Name: ix_provider_group; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_provider_group ON public.provider USING btree (groupclass);


--
-- Name: ix_provider_group_parent; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_provider_group_parent ON public.provider_group USING btree (parent_id);


--
-- Name: ix_quotation_detail_goodsno; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_quotation_detail_goodsno ON public.quotation_detail USING btree (goodsno);


--
-- Name: ix_quotation_detail_headno; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_quotation_detail_headno ON public.quotation_detail USING btree (headno, total_price, gain_money);


--
-- Name: ix_quotation_head_clientno; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_quotation_head_clientno ON public.quotation_head USING btree (clientno);


--
-- Name: ix_quotation_head_keyin_date; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_quotation_head_keyin_date ON public.quotation_head USING btree (keyin_date);


--
-- Name: ix_receipt_detail_headno; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_receipt_detail_headno ON public.receipt_detail USING btree (headno);


--
-- Name: ix_receipt_head_keyin_date; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_receipt_head_keyin_date ON public.receipt_head USING btree (keyin_date);


--
-- Name: ix_receipt_head_quotationno; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_receipt_head_quotationno ON public.receipt_head USING btree (quotationno, totalprice);


--
-- Name: ix_sys_operation_form_action; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_sys_operation_form_action ON public.sys_operation_table USING btree (form_name, action_name);


--
-- Name: ix_sys_status_describe_head_name; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_sys_status_describe_head_name ON public.sys_status_describe_head USING btree (paramentname);


--
-- Name: ix_sys_user_group; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_sys_user_group ON public.sys_user USING btree (user_group);


--
-- Name: ix_sys_user_operation_user; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_sys_user_operation_user ON public.sys_user_operation USING btree (user_name);


--
-- Name: ix_unit_code; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_unit_code ON public.unit USING btree (unit_code);


--
-- Name: ux_goods_code; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_goods_code ON public.goods USING btree (code);


--
-- Name: ux_orvane_order_form_detail_code; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_orvane_order_form_detail_code ON public.orvane_order_form_detail USING btree (head_code, goods_code);


--
-- Name: ux_orvane_order_form_head_code; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_orvane_order_form_head_code ON public.orvane_order_form_head USING btree (order_form_code);


--
-- Name: ux_orvane_shipment_form_head_code; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_orvane_shipment_form_head_code ON public.orvane_shipment_form_head USING btree (shipment_form_code);


--
-- Name: ux_orvane_ware_out_form_head_code; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_orvane_ware_out_form_head_code ON public.orvane_ware_out_form_head USING btree (ware_out_form_code);


--
-- Name: ux_orvane_work_form_head_code; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_orvane_work_form_head_code ON public.orvane_work_form_head USING btree (work_form_code);


--
-- Name: ux_quotation_detail_goods; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_quotation_detail_goods ON public.quotation_detail USING btree (headno, goodsno);


--
-- Name: ux_quotation_head_billno; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_quotation_head_billno ON public.quotation_head USING btree (billno);


--
-- Name: ux_receipt_head_billno; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_receipt_head_billno ON public.receipt_head USING btree (billno);


--
-- Name: ux_sys_id_autoincrement; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_sys_id_autoincrement ON public.sys_id_autoincrement USING btree (tablename, fieldname);


--
-- Name: ux_sys_status_describe; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_sys_status_describe ON public.sys_status_describe USING btree (paramentname, statusvalue);


--
-- Name: ux_sys_status_describe_head; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_sys_status_describe_head ON public.sys_status_describe_head USING btree (tablename, fieldname);


--
-- Name: ux_sys_user_name; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_sys_user_name ON public.sys_user USING btree (user_name);


--
-- Name: ux_sys_user_operation; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_sys_user_operation ON public.sys_user_operation USING btree (action_id, user_name);


--
-- PostgreSQL database dump complete
--


