// The SIA/SUS sheets (models 1, 3, 2, 4, 7, 9, 10) and the landscape sheet
// with the attendance type (model 8).
#include "UFichasFAA.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoLocal.h"

// Each sheet class is registered under its own name, and each of the seven has to stay in this
// list for code that creates sheets by class name to find it.
REGISTRA_CLASSE(Tfrm_impressao_faa_padrao);
REGISTRA_CLASSE(Tfrm_impressao_faa_padraomod3);
REGISTRA_CLASSE(Tfrm_impressao_faa_padraomod4);
REGISTRA_CLASSE(Tfrm_impressao_faa_padraoPrefeitura);
REGISTRA_CLASSE(TqrFAApadrao2);
REGISTRA_CLASSE(Tfrm_impressao_faa_SIASUS);
REGISTRA_CLASSE(TfrmFAA_SIASUS_TipoAtend);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The setting is read with "F" as its default and compared exactly with "S", so a lower-case "s"
// or a value with a trailing blank counts as off.
bool flag(const char* nome)
{
    return TFuncaoConfig::LeConfigAux(QString::fromLatin1(nome), QStringLiteral("F")) == QLatin1String("S");
}

// The tests run from cheap to specific: the column must exist in the row, must not be null, and
// must hold something besides blanks. A text of three spaces is absent, while the text "0" is
// present, so a vital sign typed as zero still gets its caption.
bool presente(const TReportRow& r, const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    return r.has(c) && !r.isNull(c) && !r.str(c).trimmed().isEmpty();
}

// A caption or unit printed only beside a present value.
TReportCondition se(const char* campo)
{
    // The lambda keeps the pointer, not a copy of the text, and runs later, while the report
    // prints. The argument must therefore outlive the report, as the string literals passed in
    // this code do; a pointer into a temporary string would dangle.
    return [campo](const TReportRow& r) { return presente(r, campo); };
}

} // namespace

// Lays out the whole detail band of the SIA/SUS sheets from the options in o, top to bottom. Boxes
// 1 to 4 stand at fixed heights; from box 5 on, y is a running cursor, so a block a model leaves
// out pulls the rest up. It is called from the constructors, before any data exists: items either
// carry a name, so that their text can be set later, or hold a callback that reads the row at
// print time. Some callbacks keep a reference to f, so the sheet must outlive its report.
void MontaFichaSIASUS(TFichaFAA& f, const TOpcoesSIASUS& o)
{
    TReportBand& d = *f.DetailBand1;
    const int m = o.modelo;
    // Both helpers capture the band by reference and are used just while this function runs; what
    // has to survive until printing is copied into the item's own callback.
    const auto rot = [&d](qreal x, qreal y, const QString& t) -> TReportItem& { return d.AddLabel(x, y, 0, 4.2, t).bold(); };
    const auto campo = [&d](qreal x, qreal y, qreal w, const QString& c) -> TReportItem& {
        // The column name is copied into the callback, and a row without that column yields an
        // empty value. That is what lets one layout serve models whose queries return different
        // columns.
        return d.AddCalc(x, y, w, 4.2, [c](const TReportRow& r) { return r.has(c) ? r.value(c) : QVariant(); });
    };
    // Heading.
    if (m == 2) {
        TFichaFAA::Brasao(d, 0, 0, false);
        d.AddLabel(18, 6, 100, 5, S("SECRETARIA MUNICIPAL DE SAÚDE")).bold().size(10);
    }
    // Model 2 has the crest and the secretariat's name on the left, so its title column starts at
    // 120; the other models start at 0 and use the left side for the three system lines.
    const qreal xh = m == 2 ? 120 : 0;
    // The label is created for each model, even with no text, so that qrlTitulo can be found by
    // name whichever model is built.
    d.AddLabel(xh, 0, 60, 4, m == 4 || m == 7 ? S("SIA/SUS-RS") : QString()).named(QStringLiteral("qrlTitulo")).bold();
    if (m != 2) {
        d.AddLabel(0, 4.5, 70, 4, S("SISTEMA DE INFORMAÇÕES")).size(7);
        d.AddLabel(0, 8.5, 70, 4, S("AMBULATORIAIS DO")).size(7);
        d.AddLabel(0, 12.5, 70, 4, S("SISTEMA ÚNICO DE SAÚDE")).size(7);
    }
    // The sheet's title goes to (75, 6) beside the system lines, or to (120, 12) in model 2, where
    // it falls below the qrlTitulo label.
    d.AddLabel(xh == 0 ? 75 : 120, xh == 0 ? 6 : 12, 115, 6, S("FICHA DE ATENDIMENTO AMBULATORIAL")).bold().size(11);
    // 1.
    qreal y = 20;
    TFichaFAA::Caixa(d, 0, y, 194, 17, S("1. UNIDADE PRESTADORA DE ATENDIMENTO"));
    // Model 9 gets an empty named label in place of the NFAN column, and does the same further
    // down for the SIA code, so both texts have to be set by name before printing. A change to the
    // unit's heading has to be made for both ways.
    if (m == 9) d.AddLabel(2, y + 4.5, 120, 4.2, QString()).named(QStringLiteral("qrlUnidadeSessao"));
    else campo(2, y + 4.5, 120, QStringLiteral("NFAN"));
    rot(2, y + 8.5, S("ENDEREÇO:"));
    d.AddLabel(22, y + 8.5, 100, 4.2, QString()).named(QStringLiteral("qrlEndUnidade"));
    d.AddLabel(124, y + 4.5, 40, 4.2, QString()).named(QStringLiteral("qrlMascara"));
    rot(2, y + 12.5, S("MUNICÍPIO:"));
    d.AddLabel(22, y + 12.5, 70, 4.2, QString()).named(QStringLiteral("qrlMunicipio"));
    rot(95, y + 12.5, S("UF:"));
    d.AddLabel(102, y + 12.5, 10, 4.2, QString()).named(QStringLiteral("qrlUF"));
    rot(124, y + 12.5, S("CÓDIGO SIA/SUS:"));
    if (m == 9) d.AddLabel(155, y + 12.5, 35, 4.2, QString()).named(QStringLiteral("qrlCodSiaSessao"));
    else campo(155, y + 12.5, 35, QStringLiteral("CODSIA"));
    // 2.
    y = 39;
    TFichaFAA::Caixa(d, 0, y, 194, 30, S("2. IDENTIFICAÇÃO DO PACIENTE"));
    rot(2, y + 4.5, S("NOME:"));
    // The patient's name is the one column whose name comes from the options, since the sheets'
    // datasets do not all call it the same.
    campo(14, y + 4.5, 130, o.campoNome);
    rot(2, y + 9, S("ENDEREÇO:"));
    // These two options are copied to locals because the callback below runs at print time, when
    // the caller's options object no longer exists. FonePac is instead read through f at that
    // moment, because it gets its value after the layout is built. The phone is asked for when
    // both parametros and FonePac are true.
    const int brancos = o.brancosEndereco;
    const bool parametros = o.parametros;
    d.AddCalc(22, y + 9, 170, 4.2, [&f, brancos, parametros](const TReportRow& r) {
        return TFichaFAA::EnderecoPaciente(r, brancos, parametros && f.FonePac);
    });
    rot(2, y + 13.5, S("BAIRRO:"));
    campo(18, y + 13.5, 60, QStringLiteral("NOME_BAIRROS"));
    rot(80, y + 13.5, S("MUNICÍPIO:"));
    campo(100, y + 13.5, 60, QStringLiteral("NOME_CIDADES"));
    rot(165, y + 13.5, S("UF:"));
    campo(172, y + 13.5, 10, QStringLiteral("UFPAC"));
    rot(2, y + 18, S("SEXO:"));
    d.AddCalc(14, y + 18, 30, 4.2, [](const TReportRow& r) { return TFichaFAA::Sexo(r); });
    rot(48, y + 18, S("DATA NASC.:"));
    campo(70, y + 18, 22, QStringLiteral("NASC_PACIENTES")).format(TReportFormat::Date());
    rot(95, y + 18, S("IDADE:"));
    d.AddCalc(108, y + 18, 84, 4.2, [](const TReportRow& r) { return TFichaFAA::Idade(r); });
    rot(2, y + 22.5, S("NRO CARTÃO SUS.:"));
    campo(34, y + 22.5, 40, QStringLiteral("NSUS"));
    if (m == 10) rot(80, y + 22.5, S("PRONT:"));
    campo(94, y + 22.5, 30, QStringLiteral("MATRIC"));
    // Models 10 and 9 use the same space at the right of this line, for the mother's name and for
    // FILIACAO. The two tests exclude each other, so the texts cannot overlap; a model that wanted
    // both would need another line.
    if (m == 10) {
        rot(126, y + 22.5, S("MÃE:"));
        campo(136, y + 22.5, 56, QStringLiteral("NMAE_PACIENTES"));
    }
    if (m == 9) {
        rot(126, y + 22.5, S("Fil:"));
        campo(134, y + 22.5, 58, QStringLiteral("FILIACAO"));
    }
    // 3., 4.
    y = 71;
    TFichaFAA::Caixa(d, 0, y, 60, 10, S("3. DATA DO ATENDIMENTO"));
    campo(2, y + 5, 40, QStringLiteral("DATA")).format(TReportFormat::Date());
    TFichaFAA::Caixa(d, 62, y, 132, 10, S("4. HORA DO ATENDIMENTO"));
    d.AddLabel(64, y + 5, 20, 4.2, QStringLiteral("[TIME]"));
    rot(100, y + 5, S("HORA DA CONSULTA"));
    // This is a fixed text with a colon between blanks, leaving room for the consultation time to
    // be written in.
    d.AddLabel(135, y + 5, 20, 4.2, QStringLiteral("   :   "));
    // 5. and 8.
    y = 83;
    // The height allows 5.2 per row plus 7 for the caption and margins. With 14 rows it is 79.8,
    // and box 9 starts at 83 + 79.8 + 2 = 164.8. With no rows both boxes are left out and box 9
    // starts at 83.
    if (o.linhasBoxes > 0) {
        const qreal h = o.linhasBoxes * 5.2 + 7;
        TFichaFAA::Caixa(d, 0, y, 40, h, S("5. CBO"));
        TFichaFAA::Caixa(d, 42, y, 152, h, S("8. CÓDIGO TABELA DE PROCEDIMENTO SIA/SUS"));
        f.Boxes(d, 3, y + 5.5, o.linhasBoxes, o.preenche, 10, 12);
        y += h + 2;
    }
    // 9.
    TFichaFAA::Caixa(d, 0, y, 194, 16, S("9. MOTIVO DO ATENDIMENTO"));
    // The text area starts 4.5 below the top of the box and is 11 high, so it ends at 15.5, inside
    // the box's 16. Its name, qrmMotivo, lets other code reach it.
    d.AddCalc(2, y + 4.5, 190, 11, [](const TReportRow& r) { return TFichaFAA::MotivoMemo(r); })
        .named(QStringLiteral("qrmMotivo")).memo(false);
    y += 18;
    // 10.
    TFichaFAA::Caixa(d, 0, y, 194, 11, S("10. PROFIS- SIONAL/SETOR"));
    // Model 4 prints one caption with two short lines beside it, the others a full caption per
    // line. The doctor's label sits at the same place in both branches and must keep the name
    // qrlMedico in each.
    if (m == 4) {
        rot(30, y + 5.4, S("PROFISSIONAL"));
        rot(60, y + 3.5, S("CONSULTA"));
        d.AddLabel(85, y + 3.5, 105, 4.2, QString()).named(QStringLiteral("qrlMedico"));
        rot(60, y + 7.3, S("ENFERMAGEM"));
    } else {
        rot(30, y + 3.5, S("PROFISSIONAL DA CONSULTA "));
        d.AddLabel(85, y + 3.5, 105, 4.2, QString()).named(QStringLiteral("qrlMedico"));
        if (m != 7) rot(30, y + 7.3, S("PROFISSIONAL DA ENFERMAGEM "));
    }
    // Model 7 has neither the nursing caption nor this label, so a lookup of qrlEnfermeiro on that
    // sheet has nothing to find.
    if (m != 7) d.AddLabel(85, y + 7.3, 105, 4.2, QString()).named(QStringLiteral("qrlEnfermeiro"));
    y += 13;
    // 11.
    TFichaFAA::Caixa(d, 0, y, 194, 14, S("11. DADOS DE EXAME CLÍNICO/TRATAMENTO/ DESCRIÇÃO DOS PROCEDIMENTOS"));
    // Model 4 prints the captions and units of the vital signs without their values, which leaves
    // the spaces between them blank on the paper.
    const bool valores = m != 4;
    const qreal yv = y + 5;
    rot(2, yv, S("Pressão:"));
    if (valores) {
        // The first pressure is right-aligned and ends at 25, the X stands at 25.5 and the second
        // value starts at 28.5, so that the pair reads as one figure, such as 120 X 80.
        campo(17, yv, 8, QStringLiteral("PRESSAO1")).right();
        d.AddLabel(25.5, yv, 3, 4.2, QStringLiteral("X"));
        campo(28.5, yv, 8, QStringLiteral("PRESSAO2"));
    }
    rot(40, yv, S("Peso:"));
    if (valores) campo(50, yv, 12, QStringLiteral("PESO"));
    d.AddLabel(62, yv, 0, 4.2, QStringLiteral("Kg"));
    rot(72, yv, S("Temp:"));
    if (valores) campo(82, yv, 10, QStringLiteral("TEMP"));
    d.AddLabel(92, yv, 0, 4.2, S("°"));
    // Models 4 and 7 stop after the temperature. The second line of vitals still fits the box for
    // the others: it starts 9.5 below the top and ends at 13.7 of 14.
    if (m != 4 && m != 7) {
        rot(100, yv, S("Altura:"));
        campo(112, yv, 10, QStringLiteral("ALTURA"));
        d.AddLabel(122, yv, 0, 4.2, QStringLiteral("M"));
        rot(130, yv, S("HGT:"));
        campo(139, yv, 10, QStringLiteral("HGT"));
        d.AddLabel(149, yv, 0, 4.2, QStringLiteral("mg/dl"));
        rot(2, yv + 4.5, m == 9 ? S("Freq. cardiaca:") : S("Freq. cariaca:"));
        // The figure beside the heart-rate caption is read from the column PRANDIAL. The same
        // column has to be filled by any query that feeds these models.
        campo(27, yv + 4.5, 12, QStringLiteral("PRANDIAL"));
        rot(45, yv + 4.5, S("Saturação:"));
        campo(63, yv + 4.5, 12, QStringLiteral("SATURACAO"));
        d.AddLabel(75, yv + 4.5, 0, 4.2, QStringLiteral("%"));
    }
    y += 16;
    // 12. to 15.
    TFichaFAA::Caixa(d, 0, y, 96, 14, S("12. ASSIN. E CARIMBO DO PROFISSIONAL"));
    TFichaFAA::Caixa(d, 98, y, 96, 14, S("13. DIAGNÓSTICO/CID"));
    y += 16;
    TFichaFAA::Caixa(d, 0, y, 150, 14, S("14. ASSINATURA DO PACIENTE OU RESPONSÁVEL"));
    TFichaFAA::Caixa(d, 152, y, 42, 14, m == 2 ? S("15. POLEGAR DIREITO") : S("15.POLEGAR"));
    y += 16;
    // 16. to 18.
    TFichaFAA::Caixa(d, 0, y, 60, 10, S("16. NÚMERO DO ATENDIMENTO"));
    // The attendance number is an empty named label, not a field, so it prints blank unless its
    // text is set before the report runs.
    d.AddLabel(2, y + 5, 56, 4.2, QString()).named(QStringLiteral("qrlNroAtend")).bold();
    TFichaFAA::Caixa(d, 62, y, 66, 10, S("17. FAMÍLIA PSF:"));
    campo(64, y + 5, 62, QStringLiteral("FAM_DESC"));
    TFichaFAA::Caixa(d, 130, y, 64, 10, S("18. MICROÁREA:"));
    campo(132, y + 5, 60, QStringLiteral("MICRO_DESC"));
    y += 12;
    if (m != 7) {
        rot(2, y, S("OBSERVAÇÕES:"));
        // The field is created 4.2 high and then raised to 8; the cursor moves 9, leaving 1 free
        // below it. Model 7 skips the whole block, so its last line moves up by 9.
        campo(28, y, 164, QStringLiteral("OBSE_PACIENTES")).memo(false).H = 8;
        y += 9;
    }
    // Model 7 prints the user and the attendance type whatever the options and settings say. For
    // the other models parametros decides here whether the items exist at all, and the two flags
    // decide at print time whether they show.
    const bool sempre = m == 7;
    if (o.parametros || sempre) {
        // The flags are tested inside the callback because AntesDoRelatorio sets them after this
        // layout was built; testing them here would fix the values the sheet had in its
        // constructor.
        campo(2, y, 90, QStringLiteral("USUARIO_NOME")).printIf([&f, sempre](const TReportRow&) {
            return sempre || f.MostraUsuario;
        });
        const auto tipo = [&f, sempre](const TReportRow&) { return sempre || f.MostraTipoAtend; };
        rot(95, y, S("Tipo de Atendimento:")).printIf(tipo);
        campo(133, y, 60, QStringLiteral("NOME")).printIf(tipo);
    }
    // The height has to be set last, from the final cursor, since it depends on the blocks
    // printed. For model 4, without boxes 5 and 8, y goes from 83 to 183 and the band is 189 high;
    // for model 2, with 14 rows, y ends at 264.8 and the band is 270.8 high.
    d.Height = y + 6;
}

// ---------------------------------------------------------------- models 1, 3, 9, 10

Tfrm_impressao_faa_padrao::Tfrm_impressao_faa_padrao(QWidget* parent) : Tfrm_impressao_faa_padrao(1, parent) {}

// One constructor serves four sheets. m_variante keeps the layout chosen here (1, 9 or 10), while
// Modelo, read at print time, tells model 3 from model 1 within layout 1.
Tfrm_impressao_faa_padrao::Tfrm_impressao_faa_padrao(int modelo, QWidget* parent) : TFichaFAA(parent), m_variante(modelo)
{
    TOpcoesSIASUS o;
    o.modelo = modelo;
    o.brancosEndereco = modelo == 9 ? 17 : 6;
    o.parametros = true;
    MontaFichaSIASUS(*this, o);
    // Both datasets are created before the early return because the model 9 constructor, which
    // runs after this one, binds its own sections to them.
    cdsHistorico = NovoDataSet("cdsHistorico");
    cdsMedicamentos = NovoDataSet("cdsMedicamentos");
    // The sections below belong to layout 1 alone: model 9 adds different ones in its own
    // constructor, and model 10 has no histories.
    if (modelo != 1) return;
    // Model 3's histories; the model-1 sheet gives them no height.
    TReportSection& h = qrpFicha.Data().AddSubDetail([this](const TReportRow&) -> std::unique_ptr<TReportSource> {
        // Modelo is tested when the section asks for its rows, since its final value is not known
        // in the constructor. A null source means there is nothing to print, and the same test
        // guards the medicines below.
        if (Modelo != QLatin1String("3")) return nullptr;
        return std::make_unique<TDataSetReportSource>(*cdsHistorico);
    });
    TReportBand& hc = h.Header(10);
    hc.AddLabel(0, 0, 100, 4.5, S("Histórico de Consultas")).bold().size(9);
    hc.AddLabel(0, 5, 22, 4.5, S("Data")).bold();
    hc.AddLabel(24, 5, 20, 4.5, S("FAA")).bold();
    hc.AddLabel(46, 5, 60, 4.5, S("Motivo")).bold();
    hc.AddLabel(108, 5, 86, 4.5, S("Prontuário")).bold();
    TReportBand& hd = h.Detail(5);
    hd.AddField(0, 0, 22, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    hd.AddField(24, 0, 20, 4.5, QStringLiteral("COD"));
    // The reason and the record text are memo fields, unlike the date and the number, because
    // their text may need more than one line.
    hd.AddField(46, 0, 60, 4.5, QStringLiteral("MOT")).memo();
    hd.AddField(108, 0, 86, 4.5, QStringLiteral("PRONT")).memo();
    TReportSection& md = qrpFicha.Data().AddSubDetail([this](const TReportRow&) -> std::unique_ptr<TReportSource> {
        if (Modelo != QLatin1String("3")) return nullptr;
        return std::make_unique<TDataSetReportSource>(*cdsMedicamentos);
    });
    TReportBand& mc = md.Header(10);
    mc.AddLabel(0, 1, 100, 4.5, S("Histórico de Medicamentos")).bold().size(9);
    mc.AddLabel(0, 5.5, 22, 4.5, S("Data")).bold();
    mc.AddLabel(24, 5.5, 20, 4.5, S("Quantid")).bold().right();
    mc.AddLabel(48, 5.5, 140, 4.5, S("Medicamento")).bold();
    TReportBand& mdd = md.Detail(5);
    mdd.AddField(0, 0, 22, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    mdd.AddField(24, 0, 20, 4.5, QStringLiteral("QTD")).right();
    mdd.AddField(48, 0, 140, 4.5, QStringLiteral("NOMEABR"));
}

// Runs before printing. It sets the three flags that the layout's callbacks read, loads the
// procedures for the boxes, and then, for model 3, opens the two histories. Models 1, 9 and 10
// leave after the procedures.
void Tfrm_impressao_faa_padrao::AntesDoRelatorio()
{
    FonePac = flag("FAA_FonePac");
    MostraUsuario = flag("FAA_Usuario");
    MostraTipoAtend = flag("FAA_TIPO_ATENDIMENTO");
    CarregaProcedimentos(QStringLiteral("NROFAA"));
    // Both tests are needed: the variant says that the history sections exist in this object, and
    // Modelo says that this printing wants them.
    if (m_variante != 1 || Modelo != QLatin1String("3")) return;
    // A text that is not a number converts to 0, in which case both queries search for patient 0.
    const qint64 pac = CodPac.toLongLong();
    // The dataset is closed before its command changes, so printing the same sheet again for
    // another patient reads new rows.
    cdsHistorico->Close();
    // Takes the patient's four latest attendances; COD breaks ties between those of the same day.
    // The inner "first 1" keeps the subquery to a single value, as an attendance with two
    // consultations would otherwise make the statement fail.
    cdsHistorico->CommandText = QStringLiteral(
        "select first 4 a.data, a.cod, a.mot, (select first 1 c.pront from consultanovo c where c.codrep = a.cod) as pront "
        "from atendnovo a where a.pac = ? order by a.data desc, a.cod desc");
    cdsHistorico->SetParams({pac});
    cdsHistorico->Open();
    cdsMedicamentos->Close();
    // The limit counts medicine lines, not deliveries: each delivery gives one row per item, so
    // one with ten items or more fills the list alone. The inner joins drop an item whose medicine
    // is not registered.
    cdsMedicamentos->CommandText = QStringLiteral(
        "select first 10 d.data, d2.qtd, m.nomeabr from distrib d inner join distrib2 d2 on d2.coddistr = d.cod "
        "inner join medic m on m.cod = d2.codmed where d.codpa = ? order by d.data desc, d.cod desc");
    cdsMedicamentos->SetParams({pac});
    cdsMedicamentos->Open();
}

namespace {

// The history groups of models 4 and 9: a header per reason with the
// attendance's vitals and record text, a line per procedure.
void historicoAgrupado(TReportSection& h, bool modelo9)
{
    // The group is keyed on the reason, so rows with the same MOT must come together from the
    // query for their header to cover them.
    TReportGroup& g = h.AddGroup(QStringLiteral("MOT"));
    TReportBand& gh = g.Header(12);
    gh.AddField(0, 0, 22, 4.2, QStringLiteral("DATA")).format(TReportFormat::Date()).bold();
    // The caption depends on the field being present, while val below prints its field without a
    // condition, as an empty field leaves no mark on the paper.
    const auto rot = [&gh](qreal x, qreal y, const QString& t, const char* campo) -> TReportItem& {
        return gh.AddLabel(x, y, 0, 4.2, t).bold().printIf(se(campo));
    };
    const auto val = [&gh](qreal x, qreal y, qreal w, const char* campo) -> TReportItem& {
        return gh.AddField(x, y, w, 4.2, QString::fromLatin1(campo));
    };
    if (modelo9) {
        // The caption and the X appear when at least one of the two pressures is present. A
        // reading with just the first value, 120, prints as "PA: 120 X", which shows that the
        // second is lacking.
        gh.AddLabel(24, 0, 0, 4.2, S("PA:")).bold().printIf([](const TReportRow& r) {
            return presente(r, "PRESSAO1") || presente(r, "PRESSAO2");
        });
        val(31, 0, 8, "PRESSAO1").right();
        gh.AddLabel(39.5, 0, 3, 4.2, QStringLiteral("X")).printIf([](const TReportRow& r) {
            return presente(r, "PRESSAO1") || presente(r, "PRESSAO2");
        });
        val(42, 0, 8, "PRESSAO2");
        gh.AddLabel(52, 0, 0, 4.2, S("Mot.:")).bold();
        val(62, 0, 70, "MOT");
        gh.AddLabel(134, 0, 0, 4.2, S("FAA:")).bold();
        val(143, 0, 25, "COD");
        rot(0, 4.5, S("Peso:"), "PESO");
        val(11, 4.5, 14, "PESO");
        rot(27, 4.5, S("Temp.:"), "TEMP");
        val(39, 4.5, 12, "TEMP");
        rot(53, 4.5, S("Alt.:"), "ALTURA");
        val(62, 4.5, 12, "ALTURA");
        rot(76, 4.5, S("HGT:"), "HGT");
        val(85, 4.5, 12, "HGT");
        gh.AddLabel(100, 4.5, 0, 4.2, S("CID:")).bold();
        // The bar is added without a test: J00 with a secondary I10 gives "J00|I10", and two empty
        // codes give "|".
        gh.AddCalc(109, 4.5, 60, 4.2, [](const TReportRow& r) {
            return TFichaFAA::Texto(r, "CID") + QStringLiteral("|") + TFichaFAA::Texto(r, "CIDSEC");
        });
    } else {
        gh.AddLabel(24, 0, 0, 4.2, S("Motivo:")).bold();
        val(38, 0, 70, "MOT");
        gh.AddLabel(110, 0, 0, 4.2, S("FAA:")).bold();
        val(119, 0, 25, "COD");
        gh.AddLabel(146, 0, 0, 4.2, S("Pressão:")).bold().printIf([](const TReportRow& r) {
            return presente(r, "PRESSAO1") || presente(r, "PRESSAO2");
        });
        val(161, 0, 8, "PRESSAO1").right();
        gh.AddLabel(169.5, 0, 3, 4.2, QStringLiteral("X")).printIf([](const TReportRow& r) {
            return presente(r, "PRESSAO1") || presente(r, "PRESSAO2");
        });
        val(172, 0, 8, "PRESSAO2");
        rot(0, 4.5, S("Peso:"), "PESO");
        val(11, 4.5, 12, "PESO");
        gh.AddLabel(23, 4.5, 0, 4.2, QStringLiteral("Kg")).printIf(se("PESO"));
        rot(30, 4.5, S("Temperatura:"), "TEMP");
        val(52, 4.5, 10, "TEMP");
        gh.AddLabel(62, 4.5, 0, 4.2, S("º")).printIf(se("TEMP"));
        rot(66, 4.5, S("Altura:"), "ALTURA");
        val(78, 4.5, 10, "ALTURA");
        gh.AddLabel(88, 4.5, 0, 4.2, QStringLiteral("M")).printIf(se("ALTURA"));
        rot(94, 4.5, S("HGT:"), "HGT");
        val(103, 4.5, 10, "HGT");
        gh.AddLabel(113, 4.5, 0, 4.2, QStringLiteral("mg/dl")).printIf(se("HGT"));
        rot(125, 4.5, S("Data:"), "PRONT");
    }
    // The record text, when it is not blank, under the group's first lines.
    gh.AddField(0, 9, 194, 4.2, QStringLiteral("PRONT")).memo().printIf(se("PRONT"));
    // The detail is one line per row: who did the procedure, an arrow, then its code and name. The
    // columns follow one another without overlap and end at 194, the width of the sheet.
    TReportBand& l = h.Detail(4.5);
    l.AddField(4, 0, 70, 4.2, QStringLiteral("NOMEFUNC"));
    l.AddLabel(75, 0, 6, 4.2, QStringLiteral("=>"));
    l.AddField(82, 0, 22, 4.2, QStringLiteral("CODPROCED"));
    l.AddField(105, 0, 89, 4.2, QStringLiteral("NOMEPRO"));
}

// Lays out the medicine list for models 4 and 9. Model 9 has no column captions, so its header is
// 6 high and not 10, and it carries the empty label qrlMedCont, whose text is set by name. The
// detail columns are the same in both, so a column moved here must be moved under its caption as
// well.
void medicamentos(TReportSection& s, const QString& titulo, bool modelo9)
{
    TReportBand& c = s.Header(modelo9 ? 6 : 10);
    c.AddLabel(0, 1, 110, 4.5, titulo).bold().size(9);
    if (modelo9) {
        c.AddLabel(120, 1, 0, 4.5, S("Med.Cont.:")).bold();
        c.AddLabel(140, 1, 20, 4.5, QString()).named(QStringLiteral("qrlMedCont"));
    } else {
        c.AddLabel(0, 5.5, 22, 4.5, S("Data")).bold();
        c.AddLabel(24, 5.5, 20, 4.5, S("Quantidade")).bold().right();
        c.AddLabel(60, 5.5, 120, 4.5, S("Medicamento")).bold();
    }
    TReportBand& d = s.Detail(4.5);
    d.AddField(0, 0, 22, 4.2, QStringLiteral("DATA")).format(TReportFormat::Date());
    d.AddField(24, 0, 20, 4.2, QStringLiteral("QTD")).right();
    d.AddField(46, 0, 12, 4.2, QStringLiteral("SIGLA"));
    d.AddField(60, 0, 130, 4.2, QStringLiteral("NOMEABR"));
}

// A section of one line printed when the dataset is empty.
void seVazio(TReport& r, TClientDataSet* ds, const QString& texto)
{
    // The callback decides at print time, from the state the dataset has then. A closed dataset
    // counts as empty. When there are rows it returns null and the notice is left out; otherwise a
    // list with one dummy row makes the detail print once.
    TReportSection& s = r.Data().AddSubDetail([ds](const TReportRow&) -> std::unique_ptr<TReportSource> {
        if (ds->Active() && !ds->IsEmpty()) return nullptr;
        return std::make_unique<TListReportSource>(QStringList{QStringLiteral("X")}, QVector<QVariantList>{{1}});
    });
    s.Detail(6).AddLabel(0, 1, 190, 4.5, texto).bold();
}

} // namespace

// Model 9.
Tfrm_impressao_faa_padraomod3::Tfrm_impressao_faa_padraomod3(QWidget* parent) : Tfrm_impressao_faa_padrao(9, parent)
{
    // The history and medicine datasets already exist, created by the base constructor for variant
    // 9; this one is added here. The base adds no sections for that variant, so the three below
    // are the sheet's only ones.
    cdsBeneficios = NovoDataSet("cdsBeneficios");
    TReport& r = qrpFicha;
    // The source is built from the dataset when the report asks for it, so the dataset may be
    // closed and opened again between the constructor and the printing.
    TReportSection& h = r.Data().AddSubDetail(
        [this](const TReportRow&) { return std::make_unique<TDataSetReportSource>(*cdsHistorico); });
    h.Header(6).AddLabel(0, 1, 190, 4.5, S("ÚLTIMOS ATENDIMENTOS AO PACIENTE:")).bold().size(9);
    historicoAgrupado(h, true);
    TReportSection& m = r.Data().AddSubDetail(
        [this](const TReportRow&) { return std::make_unique<TDataSetReportSource>(*cdsMedicamentos); });
    medicamentos(m, S("ÚLTIMOS MEDICAMENTOS LEVADOS PELO PACIENTE:"), true);
    TReportSection& b = r.Data().AddSubDetail(
        [this](const TReportRow&) { return std::make_unique<TDataSetReportSource>(*cdsBeneficios); });
    b.Header(6).AddLabel(0, 1, 190, 4.5, S("ÚLTIMOS AUXÍLIOS/EXAMES")).bold().size(9);
    TReportBand& bd = b.Detail(4.5);
    bd.AddField(0, 0, 22, 4.2, QStringLiteral("DATA_SOLICITACAO")).format(TReportFormat::Date());
    bd.AddField(24, 0, 160, 4.2, QStringLiteral("DESCRICAO"));
}

void Tfrm_impressao_faa_padraomod3::AntesDoRelatorio()
{
    // The base sets the flags and loads the procedures, then returns because the variant is 9. The
    // three datasets of this sheet are left as they are, so they have to be open with their rows
    // by the time it prints.
    Tfrm_impressao_faa_padrao::AntesDoRelatorio();
}

// Model 10.
Tfrm_impressao_faa_padraomod4::Tfrm_impressao_faa_padraomod4(QWidget* parent) : Tfrm_impressao_faa_padrao(10, parent) {}

// ---------------------------------------------------------------- model 2

Tfrm_impressao_faa_padraoPrefeitura::Tfrm_impressao_faa_padraoPrefeitura(QWidget* parent) : TFichaFAA(parent)
{
    // Model 2 asks for 14 rows of boxes, with 13 as preenche, and takes the patient's name from
    // NOME_PACIENTES.
    TOpcoesSIASUS o;
    o.modelo = 2;
    o.linhasBoxes = 14;
    o.preenche = 13;
    o.campoNome = QStringLiteral("NOME_PACIENTES");
    MontaFichaSIASUS(*this, o);
    // The nursing grid, filled by hand.
    TReportSection& g = qrpFicha.Data().AddSubDetail([](const TReportRow&) {
        // The grid has no data of its own: a list with one dummy row is enough to print the band
        // once.
        return std::make_unique<TListReportSource>(QStringList{QStringLiteral("X")}, QVector<QVariantList>{{1}});
    });
    TReportBand& b = g.Detail(60);
    // The form's own band is 270.8 high with 14 rows, so the grid, 60 high, starts a page of its
    // own.
    b.ForceNewPage = true;
    b.AddLabel(0, 0, 194, 5, S("Evolução de Enfermagem")).bold().size(10).center();
    const QStringList colunas{S("DATA/HORA"), QStringLiteral("PA"), QStringLiteral("T"), QStringLiteral("FC"),
                              QStringLiteral("FR"), QStringLiteral("SAT O2"), QStringLiteral("DIURESE")};
    // The width is shared equally: 194 over seven captions gives about 27.7 each, so adding a
    // caption narrows them all without other changes.
    const qreal w = 194.0 / colunas.size();
    for (int i = 0; i < colunas.size(); ++i) {
        b.AddLabel(i * w, 6, w, 5, colunas[i]).bold().center().framed();
        // Eight rows of 6, starting at 11, end at 59, just inside the band's height of 60; more
        // rows need a taller band.
        for (int l = 0; l < 8; ++l) b.AddRect(i * w, 11 + l * 6, w, 6);
    }
}

void Tfrm_impressao_faa_padraoPrefeitura::AntesDoRelatorio()
{
    CarregaProcedimentos(QStringLiteral("NROFAA"));
}

// ---------------------------------------------------------------- model 4

TqrFAApadrao2::TqrFAApadrao2(QWidget* parent) : TFichaFAA(parent)
{
    TOpcoesSIASUS o;
    o.modelo = 4;
    // With no rows the layout leaves out boxes 5 and 8, which is why this sheet's AntesDoRelatorio
    // loads no procedures.
    o.linhasBoxes = 0;
    o.preenche = 0;
    o.campoNome = QStringLiteral("NOME_PACIENTES");
    MontaFichaSIASUS(*this, o);
    cdsHistorico = NovoDataSet("cdsHistorico");
    cdsMedicamentos = NovoDataSet("cdsMedicamentos");
    TReport& r = qrpFicha;
    TReportSection& h = r.Data().AddSubDetail(
        [this](const TReportRow&) { return std::make_unique<TDataSetReportSource>(*cdsHistorico); });
    // The title of the history is an empty label to be set by name, unlike the medicines' fixed
    // title below.
    h.Header(6).AddLabel(0, 1, 190, 4.5, QString()).named(QStringLiteral("qrlHistorico")).bold().size(9);
    historicoAgrupado(h, false);
    // The notice is added right after the section it stands in for, and before the medicines, so
    // that it prints in the history's place.
    seVazio(r, cdsHistorico, S("Não consta o Histórico de Consultas"));
    TReportSection& m = r.Data().AddSubDetail(
        [this](const TReportRow&) { return std::make_unique<TDataSetReportSource>(*cdsMedicamentos); });
    medicamentos(m, S("Histórico de Medicamentos"), false);
    seVazio(r, cdsMedicamentos, S("Não consta o Histórico de Medicamentos"));
}

void TqrFAApadrao2::AntesDoRelatorio()
{
    // The names are set here and not in the constructor because NomeMedico and NomeEnfermeiro
    // belong to each printing. Model 4's layout creates both labels.
    Rotulo(QStringLiteral("qrlMedico"), NomeMedico);
    Rotulo(QStringLiteral("qrlEnfermeiro"), NomeEnfermeiro);
}

// ---------------------------------------------------------------- model 7

Tfrm_impressao_faa_SIASUS::Tfrm_impressao_faa_SIASUS(QWidget* parent) : TFichaFAA(parent)
{
    // The number of box rows is not set, so the options' own default applies. The user and the
    // attendance type print because the layout forces them for model 7.
    TOpcoesSIASUS o;
    o.modelo = 7;
    o.campoNome = QStringLiteral("NOME_PACIENTES");
    MontaFichaSIASUS(*this, o);
}

void Tfrm_impressao_faa_SIASUS::AntesDoRelatorio()
{
    // Loads the procedures for the boxes. The print flags are not read here, as model 7's last
    // line does not depend on them.
    CarregaProcedimentos(QStringLiteral("NROFAA"));
}

// ---------------------------------------------------------------- model 8

TfrmFAA_SIASUS_TipoAtend::TfrmFAA_SIASUS_TipoAtend(QWidget* parent) : TFichaFAA(parent)
{
    // This sheet has its own layout, placed on a page turned sideways: the left column runs from 0
    // to 140, the right from 142 to 281, against a width of 194 in the other models.
    qrpFicha.Page.Orientation = TPageOrientation::Landscape;
    TReportBand& d = *DetailBand1;
    const auto rot = [&d](qreal x, qreal y, const QString& t) -> TReportItem& { return d.AddLabel(x, y, 0, 4.2, t).bold(); };
    // Unlike the helper of the shared layout, this one binds the column directly, without testing
    // that the row has it.
    const auto campo = [&d](qreal x, qreal y, qreal w, const char* c) -> TReportItem& {
        return d.AddField(x, y, w, 4.2, QString::fromLatin1(c));
    };
    d.AddLabel(0, 0, 140, 6, S("FICHA DE ATENDIMENTO AMBULATORIAL")).bold().size(11);
    rot(200, 0, S("FAA:"));
    campo(210, 0, 30, "COD");
    TFichaFAA::Caixa(d, 0, 8, 140, 22, S("1. UNIDADE PRESTADORA DE ATENDIMENTO"));
    rot(2, 12.5, S("NOME DA UNIDADE:"));
    campo(35, 12.5, 100, "NFAN");
    rot(2, 17, S("ENDEREÇO:"));
    d.AddLabel(22, 17, 115, 4.2, QString()).named(QStringLiteral("qrlEndUnidade"));
    rot(2, 21.5, S("MUNICÍPIO:"));
    d.AddLabel(22, 21.5, 60, 4.2, QString()).named(QStringLiteral("qrlMunicipio"));
    rot(85, 21.5, S("UF:"));
    d.AddLabel(92, 21.5, 10, 4.2, QString()).named(QStringLiteral("qrlUF"));
    rot(2, 26, S("CNES:"));
    campo(14, 26, 30, "CODSIA");
    TFichaFAA::Caixa(d, 142, 8, 139, 31, S("2. IDENTIFICAÇÃO DO PACIENTE"));
    rot(144, 12.5, S("NOME:"));
    campo(156, 12.5, 123, "NOME_PACIENTES");
    rot(144, 17, S("ENDEREÇO:"));
    d.AddCalc(164, 17, 115, 4.2, [](const TReportRow& r) { return EnderecoPaciente(r, 0, false); });
    rot(144, 21.5, S("RAÇA / COR:"));
    d.AddCalc(166, 21.5, 40, 4.2, [](const TReportRow& r) {
        // RacaCorRel delivers its result in the Text member of the object it is given, so a small
        // local struct takes the place of a label and the text can be returned to the item.
        struct {
            QString Text;
        } t;
        TFuncaoLocal::RacaCorRel(Texto(r, "RACA"), &t);
        return t.Text;
    });
    rot(210, 21.5, S("MUNICÍPIO:"));
    campo(230, 21.5, 40, "NOME_CIDADES");
    rot(144, 26, S("UF:"));
    campo(151, 26, 10, "UFPAC");
    rot(165, 26, S("SEXO:"));
    d.AddCalc(177, 26, 28, 4.2, [](const TReportRow& r) { return Sexo(r); });
    rot(207, 26, S("DATA NASC.:"));
    campo(229, 26, 22, "NASC_PACIENTES").format(TReportFormat::Date());
    rot(144, 30.5, S("IDADE:"));
    d.AddCalc(157, 30.5, 40, 4.2, [](const TReportRow& r) {
        // The age text up to its word "anos" (a baby's text keeps its first three characters).
        const QString t = Idade(r);
        // For "35 anos 2 meses" the word is found at 3, so the first 7 characters are kept: "35
        // anos". When it is not found, indexOf gives -1 and the sum is 3.
        return t.left(int(t.indexOf(QLatin1String("anos"))) + 3 + 1);
    });
    rot(200, 30.5, S("CNS:"));
    campo(210, 30.5, 50, "NSUS");
    TFichaFAA::Caixa(d, 0, 32, 140, 10, S("3. ASSINATURA DO PACIENTE OU RESPONSÁVEL"));
    TFichaFAA::Caixa(d, 0, 44, 281, 14, S("4. MOTIVO DO ATENDIMENTO"));
    d.AddCalc(2, 48.5, 277, 9, [](const TReportRow& r) { return MotivoMemo(r); }).named(QStringLiteral("qrmMotivo")).memo(false);
    // Twelve rows of boxes from 14 below the top, with room under the last one.
    const qreal h = 12 * 5.2 + 18;
    // The height is 12 * 5.2 + 18 = 80.4, so the box ends at 140.4, just above box 11 at 142. The
    // rows start at 74 and take 62.4, ending at 136.4.
    TFichaFAA::Caixa(d, 0, 60, 40, h, S("5. CBO"));
    d.AddLabel(2, 64, 36, 3.5, QStringLiteral("SUS")).size(6);
    d.AddLabel(2, 67, 36, 3.5, S("(CÓDIGO BRASILEIRO")).size(6);
    d.AddLabel(2, 70, 36, 3.5, S("DE OCUPAÇÕES)")).size(6);
    TFichaFAA::Caixa(d, 42, 60, 70, h, S("6. CÓDIGO TABELA DE PROCEDIMENTO SIA/SUS"));
    Boxes(d, 3, 74, 12, 11, 12, 14);
    // The blocks at the right are packed with gaps of 2: box 7 ends at 100, boxes 8 and 9 start at
    // 102, and boxes 8 and 10 both end at 134. Making one taller means moving those below it.
    TFichaFAA::Caixa(d, 114, 60, 167, 40, S("7. TRATAMENTO / DESCRIÇÃO DOS PROCEDIMENTOS"));
    TFichaFAA::Caixa(d, 114, 102, 100, 32, S("8. ASSINATURA  E CARIMBO DO PROFISSIONAL"));
    TFichaFAA::Caixa(d, 216, 102, 65, 14, S("9. CARÁTER DO ATENDIMENTO"));
    // The code gets a leading zero, so 1 prints as 01. This item and the next share the same place
    // and have opposite conditions, so exactly one of them prints: the code, or two blank squares
    // to fill in.
    d.AddCalc(218, 107, 20, 6, [](const TReportRow& r) { return QStringLiteral("0") + Texto(r, "CARATER_COD"); })
        .size(16).printIf([](const TReportRow& r) { return !Texto(r, "CARATER_COD").isEmpty(); });
    d.AddLabel(218, 107, 20, 6, QStringLiteral("|_|_|")).size(12).printIf([](const TReportRow& r) {
        return Texto(r, "CARATER_COD").isEmpty();
    });
    TFichaFAA::Caixa(d, 216, 118, 65, 16, S("10. DIAGNÓSTICO"));
    TFichaFAA::Caixa(d, 0, 142, 140, 12, S("11. CID"));
    TFichaFAA::Caixa(d, 142, 142, 60, 12, S("12. DATA"));
    campo(144, 147, 40, "DATA").format(TReportFormat::Date());
    rot(0, 158, S("Observações do Paciente"));
    // The height is raised from 4.2 to 10, so the text may run from 163 to 173, within the band's
    // 176.
    campo(0, 163, 200, "OBSE_PACIENTES").memo(false).H = 10;
    rot(210, 158, S("Hora emissão:"));
    d.AddCalc(236, 158, 20, 4.2, [](const TReportRow& r) {
        const QString h = Texto(r, "HORA");
        // The first two and last two characters are joined by a colon, so "0835" and "08:35" both
        // give 08:35. An empty time prints a lone colon.
        return h.left(2) + QStringLiteral(":") + h.right(2);
    });
    rot(210, 163, S("Hora consulta:"));
    d.AddLabel(238, 163, 20, 4.2, QStringLiteral(" __ : __"));
    d.Height = 176;
}

void TfrmFAA_SIASUS_TipoAtend::AntesDoRelatorio()
{
    // The boxes get their content here, before printing; the rest of the sheet reads its columns
    // from the row.
    CarregaProcedimentos(QStringLiteral("NROFAA"));
}
