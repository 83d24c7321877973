// Prints of the waiting-list window: the trip's passengers for the patients,
// the driver, the staff and the road authority, and the map of a destination.
#include "UReserva_SEMPassag.h"

#include "Abort.h"
#include "LocalSettings.h"
#include "ReportGenerator.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "URelPassageiros.h"
#include "UWebBrowser.h"
#include "U_impressao_tr.h"
#include "U_rel_comprovante.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QUrl>

namespace {
// Reads the literal as UTF-8, so messages with accents such as "Não" keep their letters; the plain
// QLatin1String route would garble them.
QString S(const char* t) { return QString::fromUtf8(t); }

// Stop order of the passenger's destination in the trip's itinerary; 0 off it.
const QString kOrdem = QStringLiteral(
    "coalesce((select first 1 d.ORDEM from DISTANCIAS2 d where d.DISTANCIAS_COD = r.DISTANCIAS_COD "
    "and d.LOCAL_COD = x.DESTINO_COD), 0)");

// Shared tail of the trip joins, written for the aliases r, x, m and v, which kOrdem and the
// select lists also rely on. The trip itself is required, but driver and vehicle are left joins,
// so passengers still print when the trip has neither. The trailing space matters, because more
// joins are appended straight after it.
const QString kJuncoesViagem = QStringLiteral(
    "join RESERVA r on r.COD = x.CODRES left join MOTORISTA m on m.COD = r.MOTORISTA left join VEICULOS v on v.COD = r.VEICULO ");
} // namespace

// One row for one passenger of one trip, so it needs both :RESERVA and :PACIENTE. The reason's
// name takes two steps: TAB_TIPO is matched on the fixed name TRANSP_MOTIVO, then TAB_NOME on that
// type and the code in x.MOTIVO. Both are left joins, so an unknown reason leaves MOTIVO null
// without losing the row. The filter on r.COD makes the trip mandatory in spite of its left join.
QString TfrmReserva_SEMPassag::SqlComprovante()
{
    return QStringLiteral(
        "select x.CODRES as CODIGO, p.NOME_PACIENTES as PACIENTE, p.RGID_PACIENTES as RG, p.CERTIDAO, p.NUME_PACIENTES as NUMERO, "
        "p.FONE_PACIENTES as TELEFONE, c.NOME as DESTINO, r.DATASAIDA as DSAIDA, x.HORA, r.LOCALSAIDA as SAIDA, r.HORASAIDA as HSAIDA, "
        "x.OBS, ru.NOME_RUAS as RUA, n.NOME as MOTIVO from RESXPAC x left join PACIENTES p on p.CODI_PACIENTES = x.CODPAC "
        "left join RUAS ru on ru.CODI_RUAS = p.CODI_RUAS left join RESERVA r on r.COD = x.CODRES "
        "left join CENTRALLOCAL c on c.COD = x.DESTINO_COD left join TAB_TIPO tt on upper(tt.NOME) = 'TRANSP_MOTIVO' "
        "left join TAB_NOME n on n.TAB_TIPO_COD = tt.COD and n.COD = x.MOTIVO "
        "where r.COD = :RESERVA and x.CODPAC = :PACIENTE order by p.NOME_PACIENTES");
}

// Patients, register companions and patient companions of one trip, each a
// row of its own; companions carry their patient's stop order and code, and
// the trip's columns, so that the header reads the same on any first row.
QString TfrmReserva_SEMPassag::SqlBordo()
{
    // The trip's columns close all three selects in this same order, since a union pairs columns
    // by position and takes their names from the first select.
    const QString viagem = QStringLiteral("m.NOME, r.DATASAIDA, r.RESERVA, v.PLACA, r.HORASAIDA, r.HORACHEGADA");
    // Typed nulls stand in for the street, number, destination and time on companion rows. Their
    // order must follow the patient select: street, number, destination, time. The casts give each
    // null a type that fits the column it is paired with.
    const QString vazios = QStringLiteral("cast(null as varchar(50)) as NOME_RUAS, cast(null as varchar(7)) as NUME_PACIENTES, "
                                          "cast(null as varchar(100)) as DESTINO, cast(null as time) as HORA, ");
    // ACOMP, the second sort key, holds the companion's code on the patient's row and the
    // companion's own code on the companion's row, which brings the two together; TIPO then puts
    // the patient first. A patient 50 at stop 2 with register companion 7 gives the keys (2, 7, 0,
    // 50) and (2, 7, 1, 50). When both kinds of companion are filled in, the register companion's
    // code is the one used.
    const QString paciente = kOrdem
        + QStringLiteral(" as ORDEM, coalesce(x.ACOMPANHANTE, x.ACOMP_COD) as ACOMP, 0 as TIPO, x.CODPAC, "
                         "cast(p.NOME_PACIENTES as varchar(70)) as NOME_PACIENTES, ru.NOME_RUAS, p.NUME_PACIENTES, c.NOME as DESTINO, "
                         "x.HORA, ")
        + viagem;
    const QString juncoesPac = kJuncoesViagem
        + QStringLiteral("left join RUAS ru on ru.CODI_RUAS = p.CODI_RUAS left join CENTRALLOCAL c on c.COD = x.DESTINO_COD ");
    // The inner joins to TRACOMPANHANTES and to PACIENTES as pa make the second and third selects
    // return rows only for passengers who have that kind of companion. The sort goes by column
    // position, so the first four columns of every select must stay stop order, companion code,
    // TIPO and patient code. All five texts go into a single arg call, which fills the markers in
    // one pass, %4 twice.
    return QStringLiteral("select %1 from RESXPAC x join PACIENTES p on p.CODI_PACIENTES = x.CODPAC %2 where x.CODRES = :R1 "
                          "union select %3 from RESXPAC x join TRACOMPANHANTES t on t.COD = x.ACOMPANHANTE %4 where x.CODRES = :R2 "
                          "union select %5 from RESXPAC x join PACIENTES pa on pa.CODI_PACIENTES = x.ACOMP_COD %4 where x.CODRES = :R3 "
                          "order by 1, 2, 3, 4")
        .arg(paciente, juncoesPac, kOrdem + QStringLiteral(", t.COD, 1, x.CODPAC, cast(t.NOME as varchar(70)), ") + vazios + viagem,
             kJuncoesViagem,
             kOrdem + QStringLiteral(", pa.CODI_PACIENTES, 1, x.CODPAC, cast(pa.NOME_PACIENTES as varchar(70)), ") + vazios + viagem);
}

// Same three-part union as SqlBordo, with the columns of the driver's sheet: the street and number
// are joined into one address and the boarding note x.OBS is added. Companion rows leave address,
// time, destination and note null.
QString TfrmReserva_SEMPassag::SqlPlanMotorista()
{
    // Unlike its namesake in SqlBordo, this list ends in a comma, because one more column,
    // RESERVA_COD, follows it in every select.
    const QString viagem = QStringLiteral("v.PLACA, r.RESERVA, m.NOME as MOTORA, r.HORASAIDA, r.DATASAIDA, r.HORACHEGADA, ");
    // Null columns for companion rows, in the patient select's order: address, time, destination,
    // note. A column added to the patient select needs its counterpart here.
    const QString vazios = QStringLiteral("cast(null as varchar(80)) as ENDER, cast(null as time) as HORA, "
                                          "cast(null as varchar(100)) as DESTINO, cast(null as varchar(150)) as EMBARQUE, ");
    // Coalesce on both halves of the address is needed because joining text with a null gives null
    // in SQL: a patient without a house number would otherwise lose the street too. RESERVA_COD
    // carries the trip code on patient rows only; companion rows carry 0 in its place.
    const QString paciente = kOrdem
        + QStringLiteral(" as ORDEM, x.ACOMPANHANTE, 0 as TIPO, x.CODPAC, cast(p.NOME_PACIENTES as varchar(70)) as NOME_PACIENTES, "
                         "cast(coalesce(ru.NOME_RUAS, '') || ', ' || coalesce(p.NUME_PACIENTES, '') as varchar(80)) as ENDER, "
                         "x.HORA, c.NOME as DESTINO, x.OBS as EMBARQUE, ")
        + viagem + QStringLiteral("x.CODRES as RESERVA_COD");
    const QString juncoesPac = kJuncoesViagem
        + QStringLiteral("left join RUAS ru on ru.CODI_RUAS = p.CODI_RUAS left join CENTRALLOCAL c on c.COD = x.DESTINO_COD ");
    return QStringLiteral("select %1 from RESXPAC x join PACIENTES p on p.CODI_PACIENTES = x.CODPAC %2 where x.CODRES = :R1 "
                          "union select %3 from RESXPAC x join TRACOMPANHANTES t on t.COD = x.ACOMPANHANTE %4 where x.CODRES = :R2 "
                          "union select %5 from RESXPAC x join PACIENTES pa on pa.CODI_PACIENTES = x.ACOMP_COD %4 where x.CODRES = :R3 "
                          "order by 1, 2, 3, 4")
        .arg(paciente, juncoesPac,
             kOrdem + QStringLiteral(", t.COD, 1, x.CODPAC, cast(t.NOME as varchar(70)), ") + vazios + viagem + QStringLiteral("0"),
             kJuncoesViagem,
             kOrdem + QStringLiteral(", pa.CODI_PACIENTES, 1, x.CODPAC, cast(pa.NOME_PACIENTES as varchar(70)), ") + vazios + viagem
                 + QStringLiteral("0"));
}

// One row per patient of the trip; companions get no row here. The sort uses column positions:
// with porLocal it is EMBARQUE (column 3) and then the name, otherwise the stop order (column 1)
// and then the name, so the first three columns can't be moved without changing the order of the
// print.
QString TfrmReserva_SEMPassag::SqlRelatViagem(bool porLocal)
{
    // EMBARQUE joins destination and note, as in "Hospital / Praça". FONE_E_CEL does the same for
    // the phones: 111 and 222 give "111 / 222", while a null phone or an absent second one leaves
    // just the number that exists, with no slash.
    return QStringLiteral(
               "select ")
        + kOrdem
        + QStringLiteral(
              " as ORDEM, p.NOME_PACIENTES, cast(coalesce(c.NOME, '') || ' / ' || coalesce(x.OBS, '') as varchar(260)) as EMBARQUE, "
              "r.COD, r.RESERVA, x.HORA, cast(coalesce(ru.NOME_RUAS, '') || ', ' || coalesce(p.NUME_PACIENTES, '') as varchar(80)) as ENDER, "
              "m.NOME as MOTORA, v.PLACA, p.RGID_PACIENTES, v.DESCRICAO as NOMEVEIC, r.LOCALCHEGADA, r.DATASAIDA, r.HORASAIDA, "
              "r.RESPONSAVEL, r.RESP_FONE, cast(case when p.FONE_PACIENTES is not null and coalesce(p.FONE2, '') <> '' "
              "then p.FONE_PACIENTES || ' / ' || p.FONE2 else coalesce(p.FONE_PACIENTES, '') || coalesce(p.FONE2, '') end as varchar(60)) "
              "as FONE_E_CEL, p.FONE_PACIENTES as FONE, p.FONE2 as CELULAR, x.CODPAC "
              "from PACIENTES p join RESXPAC x on x.CODPAC = p.CODI_PACIENTES join RESERVA r on r.COD = x.CODRES "
              "left join RUAS ru on ru.CODI_RUAS = p.CODI_RUAS left join ATIVIDADESP a on a.COD = x.ESPECIALIDADE "
              "left join MOTORISTA m on m.COD = r.MOTORISTA left join VEICULOS v on v.COD = r.VEICULO "
              "left join CENTRALLOCAL c on c.COD = x.DESTINO_COD where x.CODRES = :RESERVA ")
        + (porLocal ? QStringLiteral("order by 3, 2") : QStringLiteral("order by 1, 2"));
}

// One row per patient, with the companion in columns of the same row instead of a row of its own.
// The register companion wins when x.ACOMPANHANTE is filled; otherwise the name and identity come
// from the patient companion, and stay null when there is neither. SENHA is the trip code followed
// by the patient code as text: trip 12 and patient 345 give "12345". Rows sort by stop order, time
// and destination.
QString TfrmReserva_SEMPassag::SqlComprovReserva()
{
    return QStringLiteral("select ") + kOrdem
        + QStringLiteral(
              " as ORDEM, x.HORA, c.NOME as DESTINO, cast(x.CODRES as varchar(11)) || cast(x.CODPAC as varchar(11)) as SENHA, "
              "x.CODRES as COD, p.NOME_PACIENTES, p.RGID_PACIENTES as RG_PAC, "
              "case when x.ACOMPANHANTE is not null then t.IDENTIDADE else pa.RGID_PACIENTES end as RG_ACOMP, "
              "case when x.ACOMPANHANTE is not null then t.NOME else pa.NOME_PACIENTES end as NOMEACOMP, "
              "a.NOME as ESPECIALIDADE, x.OBS, r.DESCRICAO, r.DATASAIDA, r.DATACHEGADA, m.NOME as NOME_MOTORISTA, v.PLACA, "
              "v.DESCRICAO as NOME_VEIC, r.HORASAIDA, r.HORACHEGADA, r.RESERVA, p.FONE_PACIENTES, v.PASSAGEIRO, p.FONE2, p.CERTIDAO, "
              "p.CPF, r.LOCALCHEGADA from RESXPAC x join PACIENTES p on p.CODI_PACIENTES = x.CODPAC "
              "left join TRACOMPANHANTES t on t.COD = x.ACOMPANHANTE left join PACIENTES pa on pa.CODI_PACIENTES = x.ACOMP_COD "
              "join RESERVA r on r.COD = x.CODRES left join MOTORISTA m on m.COD = r.MOTORISTA left join VEICULOS v on v.COD = r.VEICULO "
              "left join CENTRALLOCAL c on c.COD = x.DESTINO_COD left join ATIVIDADESP a on a.COD = x.ESPECIALIDADE "
              "where x.CODRES = :RESERVA order by 1, 2, 3");
}

// Everyone on the trip in one list by name: patients, register companions and patient companions.
// The casts bring the register companion's columns in line with the patients', with a null
// certificate. btnImprDAERClick reads only the first three columns, but the fourth still counts in
// the union, which drops rows that are equal in all four.
QString TfrmReserva_SEMPassag::SqlListaAutoridade()
{
    return QStringLiteral(
        "select p.NOME_PACIENTES as nome, p.CERTIDAO as certidao, p.RGID_PACIENTES as rg, x.ACOMPANHANTE from RESXPAC x "
        "join PACIENTES p on p.CODI_PACIENTES = x.CODPAC where x.CODRES = :R1 "
        "union select cast(t.NOME as varchar(70)), cast(null as varchar(12)), cast(t.IDENTIDADE as varchar(11)), x.ACOMPANHANTE "
        "from RESXPAC x join TRACOMPANHANTES t on t.COD = x.ACOMPANHANTE where x.CODRES = :R2 "
        "union select pa.NOME_PACIENTES, pa.CERTIDAO, pa.RGID_PACIENTES, x.ACOMP_COD from RESXPAC x "
        "join PACIENTES pa on pa.CODI_PACIENTES = x.ACOMP_COD where x.CODRES = :R3 order by 1");
}

// Pending list changes are saved or dropped first; then the trip must have
// passengers (when checked) and a code.
bool TfrmReserva_SEMPassag::podeImprimir(bool verificaPassageiros, const char* semPassageiros)
{
    // This must come before the checks below: the prints query the database tables, where changes
    // still pending in the window don't appear, and dropping changes may alter the passenger list
    // being checked. EAbort here means the user or a failed save stopped the action, so the print
    // ends without another message.
    try {
        ConfirmaAlteracoes();
    } catch (const EAbort&) {
        return false;
    }
    // The focus goes to the patient code, where a passenger can be typed. With verificaPassageiros
    // false the text is not used, so callers may pass an empty one.
    if (verificaPassageiros && (!cdsResXPac->Active() || cdsResXPac->IsEmpty())) {
        TFuncaoGeral::Mensagem(S(semPassageiros), edt_cod_pac);
        return false;
    }
    if (edtCodReserva->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma reserva selecionada."), edtCodReserva);
        return false;
    }
    return true;
}

// Common path for the prints whose layout is fed by a query on the whole trip. The caller must
// have passed podeImprimir first, because the trip code is read from the edit as it stands and
// text that is not a number would become 0.
void TfrmReserva_SEMPassag::imprimeLayout(QPushButton* botao, TReport& relatorio, const QString& sql)
{
    botao->setEnabled(false);
    // The guard gives the button back on every way out, exceptions included; without it a failed
    // print would leave the button disabled.
    const auto reabilita = qScopeGuard([botao] { botao->setEnabled(true); });
    const qint64 viagem = edtCodReserva->text().trimmed().toLongLong();
    TClientDataSet linhas(nullptr, QStringLiteral("cdsRelatorio"));
    linhas.SetConnection(cdsResXPac->Connection());
    // The single selects use :RESERVA and the unions use :R1, :R2 and :R3, one for each part. All
    // four get the same trip code, so this method serves either kind of SQL.
    for (const char* p : {"RESERVA", "R1", "R2", "R3"}) linhas.SetParam(QLatin1String(p), viagem);
    try {
        TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), relatorio, &linhas);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // TrataErro may itself end in EAbort, which is caught here so that it doesn't escape from
        // the click handler. An EAbort from the print is dropped silently above, as it is not an
        // error to report.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// Prints the slip of the current passenger only, not of the whole trip. It doesn't go through
// imprimeLayout because this report needs the patient as a second parameter and builds its own
// pages through Gera.
void TfrmReserva_SEMPassag::btnImprAgendamClick()
{
    if (!podeImprimir(true, "Não há Passageiros.")) return;
    btnImprAgendam->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { btnImprAgendam->setEnabled(true); });
    TClientDataSet linhas(nullptr, QStringLiteral("cdsComprovante"));
    linhas.SetConnection(cdsResXPac->Connection());
    linhas.SetParam(QStringLiteral("RESERVA"), edtCodReserva->text().trimmed().toLongLong());
    // The patient comes from the current row of the passenger list, so the selection in the grid
    // decides whose slip is printed.
    linhas.SetParam(QStringLiteral("PACIENTE"), cdsResXPac->FieldByName(QStringLiteral("CODPAC"))->Value());
    try {
        const QString sql = SqlComprovante();
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        linhas.CommandText = sql;
        linhas.Open();
        if (linhas.IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        Tfrm_rel_comprovante rel;
        // Trimming and upper case make values such as " rs " match. Any other state, or no
        // dmConexao, takes the second heading.
        const bool rs = dmConexao && dmConexao->PrefeituraUF.trimmed().toUpper() == QLatin1String("RS");
        rel.qrlblUF = rs ? QStringLiteral("Estado do Rio Grande do Sul") : QStringLiteral("Estado de Santa Catarina");
        TDataSetReportSource fonte(linhas);
        TReportOutput::Preview(rel.Gera(fonte), this);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// The passenger check runs before the report object is built, so a refused print costs nothing;
// imprimeLayout then handles the button, the parameters and the errors.
void TfrmReserva_SEMPassag::btnImprBordoClick()
{
    if (!podeImprimir(true, "Não há Passageiros!")) return;
    TQRPReservaMod2 rel;
    imprimeLayout(btnImprBordo, rel.qrpPrincipal, SqlBordo());
}

void TfrmReserva_SEMPassag::btnImprPlanMotClick()
{
    if (!podeImprimir(true, "Não há Passageiros!")) return;
    TqrPlanMotorista rel;
    imprimeLayout(btnImprPlanMot, rel.qrpPrincipal, SqlPlanMotorista());
}

void TfrmReserva_SEMPassag::btnImprViagemClick()
{
    if (!podeImprimir(true, "Não há Passageiros!")) return;
    TqrRelatViagem rel(cdsResXPac->Connection());
    // Only the value "S" sorts by boarding place. A setting that is absent reads as "F" and keeps
    // the itinerary order.
    const bool porLocal = TFuncaoConfig::LeConfigAux(QStringLiteral("Ordem_Viagem_Local"), QStringLiteral("F")) == QLatin1String("S");
    imprimeLayout(btnImprViagem, rel.qrpPrincipal, SqlRelatViagem(porLocal));
}

void TfrmReserva_SEMPassag::btnImprReservaClick()
{
    // Without passengers, or with a current row that has no trip code, the click does nothing and
    // shows no message. This is why podeImprimir is then called without its own passenger check.
    if (!cdsResXPac->Active() || cdsResXPac->IsEmpty() || cdsResXPac->FieldByName(QStringLiteral("CODRES"))->IsNull()) return;
    if (!podeImprimir(false, "")) return;
    TfrmqrComprovReserva rel;
    imprimeLayout(btnImprReserva, rel.qrpPrincipal, SqlComprovReserva());
}

// Doesn't use podeImprimir: neither passengers nor a trip code are required here. Pending changes
// are still settled first, and an abort there cancels the print.
void TfrmReserva_SEMPassag::btnImprComprovClick()
{
    try {
        ConfirmaAlteracoes();
    } catch (const EAbort&) {
        return;
    }
    const QString cod = edtCodReserva->text().trimmed();
    // The report is looked up by the object names of this window and of the button, so renaming
    // either one changes which report is asked for. Names and values are paired by position, and
    // an empty trip code goes as a null value, not as 0.
    ReportGenerator()->Imprimir(objectName(), btnImprComprov->objectName(), QString(), {QStringLiteral("codigo")},
                                {cod.isEmpty() ? QVariant() : QVariant(cod.toLongLong())});
}

// Fills popupComprov with the report models of this window. It passes the same objectName() as
// btnImprComprovClick, so both must keep referring to the same name.
void TfrmReserva_SEMPassag::popupComprovPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Transporte"), objectName(), 4, popupComprov, btnImprComprov);
}

// Fills the road authority's form field by field from several small queries, then adds the list of
// people. Queries that find nothing leave their fields unset and the form still prints; only an
// empty list of people stops it.
void TfrmReserva_SEMPassag::btnImprDAERClick()
{
    if (!podeImprimir(true, "Não há Passageiros!")) return;
    btnImprDAER->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { btnImprDAER->setEnabled(true); });
    // Dereferencing the connection relies on podeImprimir having just confirmed that the passenger
    // list is open.
    DbConnection& db = *cdsResXPac->Connection();
    try {
        Tfrm_impressao_tr rel;
        // Empty pieces of the setting are skipped, so "a.png;;b.png" gives two logos and an empty
        // setting gives none.
        const bool daer = dmConexao && dmConexao->PrefeituraUF.trimmed().toUpper() == QLatin1String("RS");
        // The authority's logos are pictures the installation supplies.
        rel.Autoridade(daer, TConfigLocal::Value(QStringLiteral("logos_daer")).split(QLatin1Char(';'), Qt::SkipEmptyParts));
        const auto prefeitura = db.select(QStringLiteral("select first 1 NOME, ENDERECO from PREFEITURA"));
        if (!prefeitura.isEmpty()) {
            rel.Campos[QStringLiteral("empresa")] = prefeitura.front().value(0).toString();
            rel.Campos[QStringLiteral("endereco")] = prefeitura.front().value(1).toString();
        }
        // The vehicle comes from the edit on the window. With no vehicle chosen, the plate and the
        // other vehicle fields are left unset.
        const QString veiculo = edtCodVeiculo->text().trimmed();
        if (!veiculo.isEmpty()) {
            const auto v = db.select(QStringLiteral("select PLACA, ANO, RECEFI, MTUR from VEICULOS where COD = ?"), {veiculo.toLongLong()});
            if (!v.isEmpty()) {
                rel.Campos[QStringLiteral("placa")] = v.front().value(0).toString();
                rel.Campos[QStringLiteral("ano")] = v.front().value(1).toString();
                rel.Campos[QStringLiteral("recefi")] = v.front().value(2).toString();
                rel.Campos[QStringLiteral("mtur")] = v.front().value(3).toString();
            }
        }
        // The trip code is taken from the current passenger's row, not from the edit, and serves
        // both the trip's header and the list of people.
        const QVariant viagem = cdsResXPac->FieldByName(QStringLiteral("CODRES"))->Value();
        const auto r = db.select(QStringLiteral("select DATASAIDA, HORASAIDA, DATACHEGADA, HORACHEGADA, LOCALSAIDA, LOCALCHEGADA "
                                                "from RESERVA where COD = ?"),
                                 {viagem});
        if (!r.isEmpty()) {
            const QVariantList& t = r.front();
            // A null or invalid time becomes empty text; a valid one prints as in "07:05".
            auto hora = [](const QVariant& h) { return h.toTime().isValid() ? h.toTime().toString(QStringLiteral("HH:mm")) : QString(); };
            rel.Campos[QStringLiteral("inicio_d")] = TFuncaoGeral::FormataData(t.value(0).toDate());
            rel.Campos[QStringLiteral("inicio_h")] = hora(t.value(1));
            rel.Campos[QStringLiteral("retorno_d")] = TFuncaoGeral::FormataData(t.value(2).toDate());
            rel.Campos[QStringLiteral("retorno_h")] = hora(t.value(3));
            rel.Campos[QStringLiteral("cidade_o")] = t.value(4).toString();
            rel.Campos[QStringLiteral("cidade_d")] = t.value(5).toString();
            rel.Campos[QStringLiteral("local")] = t.value(4).toString();
            // The distance is found by the exact texts of departure and arrival, in that
            // direction: a row registered for the way back doesn't match. Without a match the
            // field is printed empty.
            const auto km = db.select(QStringLiteral("select first 1 KM from DISTANCIAS where SAIDA = ? and CHEGADA = ?"), {t.value(4), t.value(5)});
            rel.Campos[QStringLiteral("km")] = km.isEmpty() ? QString() : km.front().value(0).toString();
        }
        rel.Campos[QStringLiteral("nota")] = QString();
        rel.Campos[QStringLiteral("guia")] = QString();
        // Uses the session's date as the date of the form, the same date the rest of the program
        // works with through DataSessao.
        rel.Campos[QStringLiteral("data")] = TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao());
        const QString sql = SqlListaAutoridade();
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        TClientDataSet linhas(nullptr, QStringLiteral("cdsLista"));
        linhas.SetConnection(&db);
        // Each of the union's three selects has its own parameter, and all of them need the same
        // trip.
        for (const char* p : {"R1", "R2", "R3"}) linhas.SetParam(QLatin1String(p), viagem);
        linhas.CommandText = sql;
        linhas.Open();
        if (linhas.IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        // Copies name, certificate and identity of each person, in the name order set by the SQL.
        // PreencheVagas must receive them before Gera, which produces the pages.
        QVector<QVariantList> pessoas;
        for (int i = 0; i < linhas.RecordCount(); ++i)
            pessoas << QVariantList{linhas.RowValue(i, 0), linhas.RowValue(i, 1), linhas.RowValue(i, 2)};
        rel.PreencheVagas(pessoas);
        TReportOutput::Preview(rel.Gera(), this);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// Without passengers the text is the trip's destination and the state, as in "Lages, SC". With
// passengers it comes from the current row: street, city and state, as in "rua XV, Lages, SC",
// skipping the parts that are empty. If all three are empty the result is empty.
QString TfrmReserva_SEMPassag::EnderecoMapa() const
{
    const bool semPassageiros = !cdsResXPac->Active() || cdsResXPac->IsEmpty();
    if (semPassageiros)
        return edt_destino->text().trimmed() + QStringLiteral(", ") + (dmConexao ? dmConexao->PrefeituraUF : QString());
    QString texto;
    // Trims before the tests below, so a field holding only spaces counts as empty.
    auto campo = [this](const char* c) { return cdsResXPac->FieldByName(QLatin1String(c))->AsString().trimmed(); };
    if (!campo("NOME_RUAS").isEmpty()) texto += QStringLiteral("rua ") + campo("NOME_RUAS");
    if (!campo("NOME_CIDADES").isEmpty()) texto += QStringLiteral(", ") + campo("NOME_CIDADES");
    if (!campo("UF").isEmpty()) texto += QStringLiteral(", ") + campo("UF");
    return texto;
}

// The destination of the current passenger, or the trip's, on the online map
// (the search address is a local setting); each click opens a new window.
void TfrmReserva_SEMPassag::spbtnMapaClick()
{
    // Must stay the same test as in EnderecoMapa, which chooses its source by it. The destination
    // is required only when there are no passengers, as the search text would otherwise hold
    // nothing but a comma and the state.
    const bool semPassageiros = !cdsResXPac->Active() || cdsResXPac->IsEmpty();
    if (semPassageiros && edt_destino->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Endereço do Paciente ou Destino da Reserva não informado"));
        return;
    }
    spbtnMapa->setToolTip(QStringLiteral("Destino.: ")
                          + (semPassageiros ? QString() : cdsResXPac->FieldByName(QStringLiteral("DESTINO_COD"))->AsString()));
    const QString base = TConfigLocal::Value(QStringLiteral("endereco_mapa"), QStringLiteral("https://www.google.com/maps?q="));
    // The address is percent-encoded, so spaces, accents, "&" or "#" in it can't break the query:
    // "rua São" becomes "rua%20S%C3%A3o". The base is added as it stands and must already be
    // encoded; strict mode makes a malformed one invalid, which the next test catches.
    const QUrl endereco = QUrl::fromEncoded(base.toUtf8() + QUrl::toPercentEncoding(EnderecoMapa()), QUrl::StrictMode);
    // Only a secure address goes to the browser; any other setting is explained.
    if (!endereco.isValid() || endereco.scheme() != QLatin1String("https")) {
        TFuncaoGeral::Mensagem(S("O endereço do mapa online configurado não foi aberto: ") + base
                               + S("\nSomente endereços seguros (https://) são abertos. Corrija a configuração "
                                   "\"endereco_mapa\"."));
        return;
    }
    // One map window, reused by every click.
    TfrmWebBrowser* janela = TfrmWebBrowser::Janela();
    // The result is kept until the window has been shown and brought to the front, so the message
    // about a failure comes last and isn't covered by it.
    const bool aberto = janela->Navigate(endereco);
    janela->show();
    janela->raise();
    janela->activateWindow();
    if (!aberto) TFuncaoGeral::Mensagem(S("Não foi possível abrir o endereço no navegador:\n") + endereco.toString(QUrl::FullyEncoded));
}
