/*
 * Builds and runs a window that moves passengers between the waiting list of one date and the
 * passenger list of one trip. Requests come from SEMRESERVA and passengers from RESXPAC, each held
 * in a client dataset where the arrow buttons change rows in memory only; gravaListas later writes
 * both in one transaction. CONFIRM drives a request: 0 is unconfirmed, 1 confirmed, 2 allocated,
 * and rows at 2 stay in the dataset but are hidden by a proxy filter. View rows and dataset rows
 * therefore differ, and posicionaLista translates between them. Code that adds, allocates or
 * removes rows then calls filtraLista and recontaListas. Loading another trip or closing the
 * window passes through ConfirmaAlteracoes.
 */
#include "UReserva_SEMPassag.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UReserva_Veiculo.h"
#include "UTerritorio.h"
#include "UTransporteCad.h"
#include "UValidadorMaiusculas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmReserva_SEMPassag);

namespace {
// Texts with accents need this UTF-8 decoding: QLatin1String, used for the plain column names,
// would turn an accented letter into two wrong characters.
QString S(const char* t) { return QString::fromUtf8(t); }
// Names the entry type that fills the reason combo. The waiting-list query spells the same name in
// its TAB_TIPO join to fetch MOTIVO_NOME, so the two must change together.
const QString kMotivo = QStringLiteral("TRANSP_MOTIVO");
const QString kErroGravar = QStringLiteral("Ocorreu um erro na tentativa de salvar os dados.");
// Thrown as the DbError text by the update hook of cdsSemReserva, which is how incluiSolicitacao
// comes to show it. The save and delete buttons choose it through m_concorrencia instead and show
// kErroGravar for other failures.
const QString kConcorrencia = S("Uma solicitação desta lista foi alocada ou excluída em outra estação depois que a lista foi aberta. "
                                "Nada foi gravado: abra a lista novamente.");

// Text that is no number gives a null variant, so an optional code is stored as NULL and not as 0,
// which would look like a real code. " 42 " gives 42, an empty field gives null.
QVariant codigoOuNulo(const QLineEdit* e)
{
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Same rule as codigoOuNulo, for a 32-bit value. Null and 0 must stay apart for ages:
// ContaOcupantes counts age 0 as a child, but an unknown age as an adult seat.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Prefers the session date to the workstation's clock, so ages, the default list date and the trip
// search all start from the same day. The local date is used only when there is no valid session
// date.
QDate hoje() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

// Hides the requests already allocated (CONFIRM 2) and, with a search text
// of two characters or more, those whose sort column does not hold it.
class TFiltroEspera : public QSortFilterProxyModel {
public:
    TFiltroEspera(TClientDataSet* ds, QObject* pai) : QSortFilterProxyModel(pai), m_ds(ds) {}
    QString Texto;
    QString Coluna = QStringLiteral("PACIENTE_NOME");
    // Makes the protected invalidateFilter callable from the window. Texto and Coluna are set
    // first, so the rows are tested once against both.
    void Aplica() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        // While the dataset is closed, or for a row past its end, there is no value to test, so
        // the row is accepted rather than read out of range.
        if (!m_ds->Active() || linha >= m_ds->RecordCount()) return true;
        // The query already leaves out requests at 2. This test is for those that btnDireitaClick
        // set to 2 in memory: they must stay in the dataset to be saved, yet disappear from the
        // grid.
        if (m_ds->RowValue(linha, m_ds->FieldByName(QStringLiteral("CONFIRM"))->Index()).toInt() >= 2) return false;
        if (Texto.size() < 2) return true;
        const TField* f = m_ds->FindField(Coluna);
        // A column the dataset does not have accepts the row. Both sides are put in upper case and
        // the text may stand anywhere in the value, so "ari" keeps "MARIA".
        return !f || m_ds->RowValue(linha, f->Index()).toString().toUpper().contains(Texto.toUpper());
    }

private:
    TClientDataSet* m_ds;
};

// Mark columns ("Con", "Res", "Rem") show a tick for their value.
class TModeloMarcas : public TDataSetModel {
public:
    // marcas maps a column number to the value that counts as ticked: column 0 with "1" and column
    // 5 with "S" in the waiting list, column 0 with "S" in the passenger list.
    TModeloMarcas(TClientDataSet* ds, QObject* pai, QMap<int, QString> marcas) : TDataSetModel(ds, pai), m_ds(ds), m_marcas(std::move(marcas)) {}
    // Starts at -1, which matches no section, so no title is bold until OrdenaPorColuna sets a
    // column.
    int Negrito = -1;   // title shown bold: the sort column
    QVariant headerData(int secao, Qt::Orientation o, int role) const override
    {
        if (role == Qt::FontRole && o == Qt::Horizontal && secao == Negrito) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return TDataSetModel::headerData(secao, o, role);
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        auto it = m_marcas.constFind(i.column());
        if (it == m_marcas.constEnd()) {
            // A consultation time is hh:mm, as it was typed.
            const QVariant v = TDataSetModel::data(i, Qt::EditRole);
            // Only the display text of a time is replaced; the other roles still get the value
            // from the base model.
            if (role == Qt::DisplayRole && v.typeId() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("HH:mm"));
            return TDataSetModel::data(i, role);
        }
        const QString valor = TDataSetModel::data(i, Qt::EditRole).toString();
        // An empty display value keeps the raw "1", "0", "S" or "N" from being drawn beside the
        // tick image. The state is given in words under the accessible role, since a screen reader
        // would find no text otherwise.
        if (role == Qt::DisplayRole) return QVariant();
        if (role == Qt::DecorationRole) return TFuncaoConfig::ImagemMarca(valor == *it ? 1 : 0);
        if (role == Qt::AccessibleTextRole) return valor == *it ? QStringLiteral("marcado") : QStringLiteral("desmarcado");
        return TDataSetModel::data(i, role);
    }

private:
    TClientDataSet* m_ds;
    QMap<int, QString> m_marcas;
};

// The fraction of years between birth and the session date; negative when unknown.
double anosFracionados(const QVariant& nascimento)
{
    const QDate n = nascimento.toDate();
    // Callers recognise an unknown age by the negative result; 0 could not serve, as it is the age
    // of a newborn.
    if (nascimento.isNull() || !n.isValid()) return -1;
    // Dividing by 365.0 keeps the fraction, unlike the whole ages shown on screen: 2300 days give
    // about 6.3 here, while the whole-number division gives 6.
    return double(n.daysTo(hoje())) / 365.0;
}
} // namespace

// Works in a fixed order: datasets, widgets, layout, tab order, event filter, signals. The grid
// models need their dataset, and the connections to the selection models must follow setModel,
// because setModel gives a view a new selection model and connections to the old one would be
// lost.
TfrmReserva_SEMPassag::TfrmReserva_SEMPassag(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmReserva_SEMPassag"));
    setWindowTitle(S("Reserva de passageiros sem veículo"));

    // Computed columns are read, never written: they come from other tables
    // or from expressions. Ages are whole 365-day years at the session date.
    const QString idades = QStringLiteral(
        "cast(case when %1.ACOMP_COD is not null then pa.NOME_PACIENTES else t.NOME end as varchar(100)) as ACOMP_NOME, "
        "case when %1.ACOMP_COD is not null then datediff(day from pa.NASC_PACIENTES to cast(:HOJE1 as date)) / 365 "
        "else t.IDADE end as IDADEACOMP, "
        "datediff(day from p.NASC_PACIENTES to cast(:HOJE2 as date)) / 365 as IDADEPAC, p.NASC_PACIENTES, "
        "c.NOME as DESTINO_NOME, ru.NOME_RUAS, ci.NOME_CIDADES, p.UF ");
    // %1 is the alias of the main table and %2 its companion column, ACOMP in SEMRESERVA and
    // ACOMPANHANTE in RESXPAC. A companion is either a row of TRACOMPANHANTES or a patient named
    // by ACOMP_COD, so both tables are left joined and the case expressions in idades pick one.
    const QString juncoes = QStringLiteral(
        "left join TRACOMPANHANTES t on t.COD = %1.%2 "
        "left join CENTRALLOCAL c on c.COD = %1.DESTINO_COD left join RUAS ru on ru.CODI_RUAS = c.LOGRAD "
        "left join CIDADES ci on ci.CODI_CIDADES = c.MUNICIPIO left join PACIENTES pa on pa.CODI_PACIENTES = %1.ACOMP_COD ");

    cdsSemReserva = new TClientDataSet(this, QStringLiteral("cdsSemReserva"));
    cdsSemReserva->setObjectName(QStringLiteral("cdsSemReserva"));
    // ALOCADO is not a stored column: each row is read with the constant 'N', and the mark the
    // user sets lives in memory until btnDireitaClick uses it. The condition CONFIRM < 2 leaves
    // out requests whose allocation has been saved.
    cdsSemReserva->CommandText =
        QStringLiteral("select s.COD, s.CODPAC, s.DATA, s.HORA, s.MOTIVO, s.ESPEC, s.ACOMP, s.ACOMP_COD, s.CONFIRM, s.DESTINO_COD, "
                       "s.OBS, s.OBSPAC, s.USUARIO_COD, cast('N' as char(1)) as ALOCADO, p.NOME_PACIENTES as PACIENTE_NOME, "
                       "e.NOME as ESPEC_NOME, ")
        + idades.arg(QStringLiteral("s"))
        + QStringLiteral(", p.FONE_PACIENTES as FONE1, p.FONE2, n.NOME as MOTIVO_NOME from SEMRESERVA s "
                         "join PACIENTES p on p.CODI_PACIENTES = s.CODPAC left join ATIVIDADESP e on e.COD = s.ESPEC ")
        + juncoes.arg(QStringLiteral("s"), QStringLiteral("ACOMP"))
        + QStringLiteral("left join TAB_TIPO tt on upper(tt.NOME) = 'TRANSP_MOTIVO' "
                         "left join TAB_NOME n on n.TAB_TIPO_COD = tt.COD and n.COD = s.MOTIVO "
                         "where s.DATA = :DATA and s.CONFIRM < 2");
    cdsSemReserva->UpdateTableName = QStringLiteral("SEMRESERVA");
    // Each post stamps the row with the code in dmGeral->CodigoUsuario, so the row names the last
    // user who changed it. A code that is no number, or a missing dmGeral, stores null.
    cdsSemReserva->BeforePost = [](TClientDataSet& ds) {
        ds.SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? inteiroOuNulo(dmGeral->CodigoUsuario) : QVariant());
    };
    // A request changed or deleted here must still be waiting: one that
    // another workstation allocated or deleted meanwhile stops the whole save.
    cdsSemReserva->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
        // A new request has no stored row to compare with, so only updates and deletions are
        // checked.
        if (d.Kind == TUpdateKind::ukInsert) return;
        // The key is taken from the values before the change, because those are what the stored
        // row still carries.
        const QVariant cod = d.OldValues[ds.FieldByName(QStringLiteral("COD"))->Index()];
        // "with lock" holds the row until the transaction ends, so no other workstation can
        // allocate or delete it between this check and the write that follows.
        const auto linhas = tr.select(QStringLiteral("select CONFIRM from SEMRESERVA where COD = ? with lock"), {cod});
        // No row means the request was deleted elsewhere, 2 or more that it was allocated
        // elsewhere. The flag is set before the throw because gravaListas passes on only a text,
        // and its callers choose their message by the flag.
        if (linhas.isEmpty() || linhas.front().value(0).toInt() >= 2) {
            m_concorrencia = true;
            throw DbError(kConcorrencia);
        }
    };

    cdsResXPac = new TClientDataSet(this, QStringLiteral("cdsResXPac"));
    cdsResXPac->setObjectName(QStringLiteral("cdsResXPac"));
    // REMOVER is a constant 'N' like ALOCADO, a mark that lives only in memory until
    // btnEsquerdaClick reads it. Rows arrive in the order of ORDEM, so that record position and
    // stop order agree, which btnUpClick builds on.
    cdsResXPac->CommandText =
        QStringLiteral("select x.CODRES, x.CODPAC, x.MOTIVO, x.ESPECIALIDADE, x.ACOMPANHANTE, x.ACOMP_COD, x.CONFIRMADO, x.HORA, "
                       "x.DESTINO_COD, x.OBS, x.OBSERVACOES, x.ORDEM, x.USUARIO_COD, cast('N' as char(1)) as REMOVER, "
                       "p.NOME_PACIENTES as PACIENTE_NOME, e.NOME as ESPEC_NOME, ")
        + idades.arg(QStringLiteral("x"))
        + QStringLiteral("from RESXPAC x left join PACIENTES p on p.CODI_PACIENTES = x.CODPAC "
                         "left join ATIVIDADESP e on e.COD = x.ESPECIALIDADE ")
        + juncoes.arg(QStringLiteral("x"), QStringLiteral("ACOMPANHANTE")) + QStringLiteral("where x.CODRES = :RESERVA order by x.ORDEM");
    cdsResXPac->UpdateTableName = QStringLiteral("RESXPAC");
    cdsResXPac->BeforePost = [](TClientDataSet& ds) {
        ds.SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? inteiroOuNulo(dmGeral->CodigoUsuario) : QVariant());
    };
    // A passenger is identified by trip and patient together, so a patient can stand only once on
    // a trip. btnDireitaClick checks this before it appends a row.
    cdsResXPac->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODRES"), QStringLiteral("CODPAC")});
    };

    cdsReserva = new TClientDataSet(this, QStringLiteral("cdsReserva"));
    cdsReserva->setObjectName(QStringLiteral("cdsReserva"));
    cdsReserva->Tag = 3;
    // This is the header of the trip and is only read here. The left joins keep a trip that has no
    // vehicle or driver yet: it can be shown, and btnDireitaClick then refuses to allocate to it.
    // PASSAGEIRO is the vehicle's capacity, which ends up in Label28 and m_capacidade.
    cdsReserva->CommandText = QStringLiteral(
        "select r.COD, r.VEICULO, v.DESCRICAO, r.RESERVA, r.DATASAIDA, r.MOTORISTA, m.NOME, r.LOCALCHEGADA, v.PLACA, v.PASSAGEIRO, "
        "v.ANO from RESERVA r left join MOTORISTA m on m.COD = r.MOTORISTA left join VEICULOS v on v.COD = r.VEICULO "
        "where r.COD = :COD");
    if (dmConexao)
        for (TClientDataSet* ds : {cdsSemReserva, cdsResXPac, cdsReserva}) ds->SetConnection(&dmConexao->SQLConexao);

    auto ferramenta = [this](const char* nome, const char* texto) {
        auto* b = botao<QToolButton>(this, nome, S(texto));
        // Without focus of its own, a clicked button leaves the focus in the edit beside it, so
        // the click alone runs no exit handler.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto codigo = [this](const char* nome, int digitos) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setMaximumWidth(70);
        TransporteCad::SoDigitos(e, digitos);
        return e;
    };
    auto mostra = [this](const char* nome, const char* acessivel) { return Territorio::campoNome(this, nome, S(acessivel)); };

    mskDataLista = componente<QLineEdit>(this, "mskDataLista");
    mskDataLista->setInputMask(QStringLiteral("99/99/9999;_"));
    mskDataLista->setMaximumWidth(100);
    sbtPriorDate = ferramenta("sbtPriorDate", "<");
    sbtPriorDate->setAccessibleName(QStringLiteral("Dia anterior"));
    sbtNextDate = ferramenta("sbtNextDate", ">");
    sbtNextDate->setAccessibleName(QStringLiteral("Dia seguinte"));
    lblDiaSemana = componente<QLabel>(this, "lblDiaSemana");
    edt_cod_pac = codigo("edt_cod_pac", 9);
    spbtnPesqPac = ferramenta("spbtnPesqPac", "...");
    spbtnPesqPac->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    edt_paciente = mostra("edt_paciente", "Nome do paciente");
    edtFone = componente<QLineEdit>(this, "edtFone");
    edtFone->setMaxLength(20);
    edtCelular = componente<QLineEdit>(this, "edtCelular");
    edtCelular->setMaxLength(30);
    edt_id = componente<QLineEdit>(this, "edt_id");
    TransporteCad::SoDigitos(edt_id, 10);
    EdtIdadePac = componente<QLineEdit>(this, "EdtIdadePac");
    TransporteCad::SoDigitos(EdtIdadePac, 3);
    EdtIdadePac->setMaximumWidth(50);
    edtCodAcomp = codigo("edtCodAcomp", 12);
    spbtnAcomp_Tab = ferramenta("spbtnAcomp_Tab", "...");
    spbtnAcomp_Tab->setAccessibleName(QStringLiteral("Pesquisar acompanhante"));
    spbtnCriaAcomp = ferramenta("spbtnCriaAcomp", "+");
    spbtnCriaAcomp->setAccessibleName(QStringLiteral("Incluir acompanhante"));
    edtAcompNome = componente<QLineEdit>(this, "edtAcompNome");
    edtAcompRG = componente<QLineEdit>(this, "edtAcompRG");
    edtAcompRG->setAccessibleName(QStringLiteral("RG do acompanhante"));
    edtAcompRG->setMaxLength(11);
    edtAcompIdade = componente<QLineEdit>(this, "edtAcompIdade");
    edtAcompIdade->setAccessibleName(QStringLiteral("Idade do acompanhante"));
    // The companion's name, identity and age are filled from a stored record by edtCodAcompExit or
    // dbgSemReservaDblClick and cannot be typed. The user only enters the code.
    for (QLineEdit* e : {edtAcompNome, edtAcompRG, edtAcompIdade}) e->setEnabled(false);
    edtAcompIdade->setMaximumWidth(50);
    edtAcompNome->setAccessibleName(QStringLiteral("Nome do acompanhante"));
    edtAcompRG->setAccessibleName(QStringLiteral("Identidade do acompanhante"));
    edtAcompIdade->setAccessibleName(QStringLiteral("Idade do acompanhante"));
    cboxMotivo = componente<QComboBox>(this, "cboxMotivo");
    edt_cod_esp = codigo("edt_cod_esp", 9);
    spbtnPesqEspec = ferramenta("spbtnPesqEspec", "...");
    spbtnPesqEspec->setAccessibleName(QStringLiteral("Pesquisar especialidade"));
    spbtnCriaEspec = ferramenta("spbtnCriaEspec", "+");
    spbtnCriaEspec->setAccessibleName(QStringLiteral("Incluir especialidade"));
    edt_NomeEspec = mostra("edt_NomeEspec", "Nome da especialidade");
    edt_DestPac = codigo("edt_DestPac", 9);
    spbtnPesqDest = ferramenta("spbtnPesqDest", "...");
    spbtnPesqDest->setAccessibleName(QStringLiteral("Pesquisar destino"));
    spbtnCriaDestino = ferramenta("spbtnCriaDestino", "+");
    spbtnCriaDestino->setAccessibleName(QStringLiteral("Incluir destino"));
    edtNomDestino = mostra("edtNomDestino", "Nome do destino");
    edtNomDestino->setMaxLength(150);
    edtMunicipioDestino = componente<QLineEdit>(this, "edtMunicipioDestino");
    // Hidden, it serves as storage: edt_DestPacExit puts the destination's city here and
    // incluiSolicitacao copies it into the new row, where the grid shows it.
    edtMunicipioDestino->hide();
    chkConfirmado = botao<QCheckBox>(this, "chkConfirmado", QStringLiteral("Confirmado"));
    edtEmbarque = componente<QLineEdit>(this, "edtEmbarque");
    edtEmbarque->setMaxLength(150);
    msk_hora = componente<QLineEdit>(this, "msk_hora");
    // text() leaves the unfilled places out, so an untouched time reads ":" and not an empty
    // string. msk_horaExit tests for exactly that.
    msk_hora->setInputMask(QStringLiteral("99:99;_"));
    msk_hora->setMaximumWidth(60);
    edt_Observ = componente<QLineEdit>(this, "edt_Observ");
    edt_Observ->setMaxLength(300);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("&Item +"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("&Item -"));
    edtPesq = componente<QLineEdit>(this, "edtPesq");

    // The column positions set here are used again as bare numbers: 0 and 5 by the click and Space
    // handlers, 1 to 3 by the title sort and the bold title. Moving a column means changing those
    // places too.
    m_modeloLista = new TModeloMarcas(cdsSemReserva, this, {{0, QStringLiteral("1")}, {5, QStringLiteral("S")}});
    m_modeloLista->SetColumns({QStringLiteral("CONFIRM"), QStringLiteral("PACIENTE_NOME"), QStringLiteral("DESTINO_NOME"),
                               QStringLiteral("NOME_CIDADES"), QStringLiteral("HORA"), QStringLiteral("ALOCADO")},
                              {QStringLiteral("Con"), QStringLiteral("Paciente"), QStringLiteral("Destino"), S("Município"),
                               QStringLiteral("Hora"), QStringLiteral("Res")});
    m_filtroLista = new TFiltroEspera(cdsSemReserva, this);
    m_filtroLista->setSourceModel(m_modeloLista);
    // A row vanishing from the view as soon as it is set to 2 would move the current row, and
    // through posicionaLista the dataset's record, in the middle of the loop of btnDireitaClick.
    m_filtroLista->setDynamicSortFilter(false);   // filtered again by filtraLista, after each change is complete
    dbgSemReserva = componente<QTableView>(this, "dbgSemReserva");
    dbgSemReserva->setAccessibleName(QStringLiteral("Passageiros sem reserva"));
    dbgSemReserva->setModel(m_filtroLista);
    dbgSemReserva->setToolTip(QStringLiteral("Duplo Click Altera, F6-Confirma, F7-Seleciona para Reserva, F8-Transfere."));
    dbnavEspera = navegador("dbnavEspera", dbgSemReserva);
    LblContPassageiros = componente<QLabel>(this, "LblContPassageiros");
    LblOcupantesVeiculo = componente<QLabel>(this, "LblOcupantesVeiculo");

    edtCodReserva = codigo("edtCodReserva", 9);
    spbtnPesqReserva = ferramenta("spbtnPesqReserva", "...");
    spbtnPesqReserva->setAccessibleName(QStringLiteral("Pesquisar reserva"));
    sbtCadReserva = ferramenta("sbtCadReserva", "F3");
    sbtCadReserva->setToolTip(QStringLiteral("[F3]-Alterar/Incluir Reserva"));
    sbtCadReserva->setAccessibleName(QStringLiteral("Alterar/Incluir Reserva"));
    edtDtSaida = mostra("edtDtSaida", "Data de saída");
    edtDtSaida->setMaximumWidth(100);
    edtCodVeiculo = mostra("edtCodVeiculo", "Código do veículo");
    edtNomeVeiculo = mostra("edtNomeVeiculo", "Veículo");
    edtCodMotorista = mostra("edtCodMotorista", "Código do motorista");
    edtNomeMotorista = mostra("edtNomeMotorista", "Motorista");
    edt_destino = mostra("edt_destino", "Destino da viagem");
    for (QLineEdit* e : {edtCodVeiculo, edtCodMotorista}) e->setMaximumWidth(70);
    m_modeloPassag = new TModeloMarcas(cdsResXPac, this, {{0, QStringLiteral("S")}});
    m_modeloPassag->SetColumns({QStringLiteral("REMOVER"), QStringLiteral("PACIENTE_NOME"), QStringLiteral("ACOMP_NOME")},
                               {QStringLiteral("Rem"), QStringLiteral("Paciente"), QStringLiteral("Acompanhante")});
    dbgResXPac = componente<QTableView>(this, "dbgResXPac");
    dbgResXPac->setAccessibleName(QStringLiteral("Passageiros da reserva"));
    dbgResXPac->setModel(m_modeloPassag);
    dbedtDestNome = mostra("dbedtDestNome", "Destino do passageiro");
    dbnavReserva = navegador("dbnavReserva", dbgResXPac);
    Label28 = componente<QLabel>(this, "Label28");
    Label21 = componente<QLabel>(this, "Label21");
    Label8 = componente<QLabel>(this, "Label8");
    for (QTableView* g : {dbgSemReserva, dbgResXPac}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
    }

    btnUp = botao<QPushButton>(this, "btnUp", QStringLiteral("^"));
    btnUp->setToolTip(QStringLiteral("Mover Paciente para cima"));
    btnDown = botao<QPushButton>(this, "btnDown", QStringLiteral("v"));
    btnDown->setToolTip(QStringLiteral("Mover Paciente para baixo"));
    btnDireita = botao<QPushButton>(this, "btnDireita", QStringLiteral(">"));
    btnDireita->setToolTip(QStringLiteral("[F8]-Alocar Passageiro ao veículo"));
    btnEsquerda = botao<QPushButton>(this, "btnEsquerda", QStringLiteral("<"));
    btnEsquerda->setToolTip(S("Remover Passageiro do veículo"));
    btnGrava = botao<QPushButton>(this, "btnGrava", QStringLiteral("Gravar (F4)"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    btnHelp = botao<QPushButton>(this, "btnHelp", QStringLiteral("Ajuda"));
    btnImprAgendam = botao<QPushButton>(this, "btnImprAgendam", QStringLiteral("Agendamento"));
    btnImprComprov = botao<QPushButton>(this, "btnImprComprov", QStringLiteral("Comprov."));
    btnImprDAER = botao<QPushButton>(this, "btnImprDAER", QStringLiteral("&Lista DETER"));
    btnImprReserva = botao<QPushButton>(this, "btnImprReserva", QStringLiteral("Rel. Reserva"));
    btnImprBordo = botao<QPushButton>(this, "btnImprBordo", QStringLiteral("Rel. Bordo"));
    btnImprViagem = botao<QPushButton>(this, "btnImprViagem", QStringLiteral("Relat.Viagem"));
    btnImprPlanMot = botao<QPushButton>(this, "btnImprPlanMot", QStringLiteral("Plan. Motor."));
    spbtnMapa = botao<QToolButton>(this, "spbtnMapa", QStringLiteral("Mapa online"));
    popupComprov = new QMenu(this);
    popupComprov->setObjectName(QStringLiteral("popupComprov"));
    // The panel belongs to no layout, so that it can float over the waiting list; FormShow gives
    // it its place and size.
    pnlHelp = componente<QWidget>(this, "pnlHelp");
    memoHelp = componente<QPlainTextEdit>(pnlHelp, "memoHelp");
    memoHelp->setReadOnly(true);
    memoHelp->setStyleSheet(QStringLiteral("background: #c00000; color: white;"));
    (new QVBoxLayout(pnlHelp))->addWidget(memoHelp);
    pnlHelp->hide();

    auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws) l->addWidget(w);
        return l;
    };
    auto* esquerda = new QGroupBox(this);
    auto* ge = new QGridLayout(esquerda);
    int r = 0;
    // The row counter is captured by reference and goes up with each call, so the order of the
    // calls is the order of the lines on screen.
    auto campo = [&](const char* texto, QWidget* edit, QLayout* conteudo) {
        ge->addWidget(rotulo(S(texto), edit, this), r, 0);
        ge->addLayout(conteudo, r++, 1);
    };
    campo("Data:", mskDataLista, linha({sbtPriorDate, mskDataLista, sbtNextDate, lblDiaSemana}));
    campo("Paciente:", edt_cod_pac, linha({edt_cod_pac, spbtnPesqPac, edt_paciente}));
    auto* lf = linha({edtFone});
    lf->addWidget(rotulo(QStringLiteral("Celular:"), edtCelular, this));
    lf->addWidget(edtCelular);
    lf->addWidget(rotulo(QStringLiteral("Rg/Cert.:"), edt_id, this));
    lf->addWidget(edt_id);
    lf->addWidget(rotulo(QStringLiteral("Idade:"), EdtIdadePac, this));
    lf->addWidget(EdtIdadePac);
    campo("Fone:", edtFone, lf);
    campo("Acomp:", edtCodAcomp, linha({edtCodAcomp, spbtnAcomp_Tab, spbtnCriaAcomp, edtAcompNome, edtAcompRG, edtAcompIdade}));
    campo("Motivo:", cboxMotivo, linha({cboxMotivo, chkConfirmado}));
    campo("Espec.:", edt_cod_esp, linha({edt_cod_esp, spbtnPesqEspec, spbtnCriaEspec, edt_NomeEspec}));
    campo("Destino:", edt_DestPac, linha({edt_DestPac, spbtnPesqDest, spbtnCriaDestino, edtNomDestino, edtMunicipioDestino}));
    auto* lh = linha({edtEmbarque});
    lh->addWidget(rotulo(QStringLiteral("Hora Consulta.:"), msk_hora, this));
    lh->addWidget(msk_hora);
    campo("Embarque:", edtEmbarque, lh);
    auto* lo = linha({edt_Observ, btnMais, btnMenos});
    campo("Obs.:", edt_Observ, lo);
    campo("Pesquisar:", edtPesq, linha({edtPesq}));
    ge->addWidget(dbgSemReserva, r++, 0, 1, 2);
    auto* lc = new QHBoxLayout;
    lc->addWidget(dbnavEspera);
    lc->addWidget(new QLabel(QStringLiteral("Lista de Espera: "), this));
    lc->addWidget(LblContPassageiros);
    lc->addWidget(new QLabel(QStringLiteral("Menores 6 Anos: "), this));
    lc->addWidget(LblOcupantesVeiculo);
    lc->addStretch();
    ge->addLayout(lc, r++, 0, 1, 2);

    auto* meio = new QVBoxLayout;
    meio->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{btnUp, btnDown, btnDireita, btnEsquerda}) meio->addWidget(w);
    meio->addStretch();

    auto* direita = new QGroupBox(this);
    auto* gd = new QGridLayout(direita);
    // The same counter now serves the right-hand grid. campo still holds a reference to it, so a
    // new line for the left half has to be added before this point.
    r = 0;
    auto campoD = [&](const char* texto, QWidget* edit, QLayout* conteudo) {
        gd->addWidget(rotulo(S(texto), edit, this), r, 0);
        gd->addLayout(conteudo, r++, 1);
    };
    campoD("Reserva:", edtCodReserva, linha({edtCodReserva, spbtnPesqReserva, sbtCadReserva}));
    campoD("Data:", edtDtSaida, linha({edtDtSaida}));
    campoD("Veículo:", edtCodVeiculo, linha({edtCodVeiculo, edtNomeVeiculo}));
    campoD("Motorista:", edtCodMotorista, linha({edtCodMotorista, edtNomeMotorista}));
    campoD("Destino:", edt_destino, linha({edt_destino}));
    gd->addWidget(dbgResXPac, r++, 0, 1, 2);
    campoD("Destino.:", dbedtDestNome, linha({dbedtDestNome}));
    auto* lp = new QHBoxLayout;
    lp->addWidget(dbnavReserva);
    lp->addWidget(new QLabel(QStringLiteral("Capacidade:"), this));
    lp->addWidget(Label28);
    lp->addWidget(new QLabel(QStringLiteral("Passageiros: "), this));
    lp->addWidget(Label21);
    lp->addWidget(new QLabel(QStringLiteral("Menores de 6 Anos:"), this));
    lp->addWidget(Label8);
    lp->addStretch();
    gd->addLayout(lp, r++, 0, 1, 2);

    auto* principal = new QVBoxLayout(this);
    auto* metades = new QHBoxLayout;
    metades->addWidget(esquerda, 1);
    metades->addLayout(meio);
    metades->addWidget(direita, 1);
    principal->addLayout(metades, 1);
    auto* rodape = linha({btnImprAgendam, btnImprComprov, btnImprDAER, btnImprReserva, btnImprBordo, btnImprViagem, btnImprPlanMot,
                          spbtnMapa});
    rodape->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{btnHelp, btnGrava, btnFechar}) rodape->addWidget(w);
    principal->addLayout(rodape);

    QWidget* ordem[] = {mskDataLista, edt_cod_pac,  edtFone,     edtCelular, edt_id,   EdtIdadePac, edtCodAcomp,
                        cboxMotivo,   chkConfirmado, edt_cod_esp, edt_DestPac, edtEmbarque, msk_hora, edt_Observ,
                        btnMais,      btnMenos,     edtPesq,     dbgSemReserva, edtCodReserva, dbgResXPac, btnGrava};
    // setTabOrder places its second widget right after its first, so the pairs are linked from
    // front to back; another order would break links already made.
    for (size_t k = 1; k < std::size(ordem); ++k) setTabOrder(ordem[k - 1], ordem[k]);

    // eventFilter compares the watched object with these widgets. A new field with a shortcut or
    // an exit lookup needs an entry both here and there.
    for (QObject* w : std::initializer_list<QObject*>{mskDataLista, edt_cod_pac, edtFone, edtCelular, edt_id, edtCodAcomp, edt_cod_esp,
                                                      edt_DestPac, msk_hora, edtCodReserva, dbgSemReserva, dbgResXPac, edtEmbarque,
                                                      btnHelp})
        w->installEventFilter(this);

    connect(sbtPriorDate, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::sbtPriorDateClick);
    connect(sbtNextDate, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::sbtNextDateClick);
    connect(edtPesq, &QLineEdit::textChanged, this, &TfrmReserva_SEMPassag::edtPesqChange);
    connect(btnMais, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnMenosClick);
    connect(btnDireita, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnDireitaClick);
    connect(btnEsquerda, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnEsquerdaClick);
    // One method serves both arrows and tells the direction by the button it receives.
    connect(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(btnUp); });
    connect(btnDown, &QPushButton::clicked, this, [this] { btnUpClick(btnDown); });
    connect(btnGrava, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnGravaClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnFecharClick);
    connect(spbtnPesqReserva, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::spbtnPesqReservaClick);
    connect(sbtCadReserva, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::sbtCadReservaClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::spbtnPesqPacClick);
    connect(spbtnAcomp_Tab, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::spbtnAcomp_TabClick);
    connect(spbtnCriaAcomp, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::spbtnCriaAcompClick);
    connect(spbtnPesqEspec, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::spbtnPesqEspecClick);
    connect(spbtnPesqDest, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::spbtnPesqDestClick);
    auto abre = [](const char* nome) { TFuncaoConfig::AbreForm(QLatin1String(nome), 0, 0, 0); };
    connect(spbtnCriaEspec, &QToolButton::clicked, this, [abre] { abre("frmAtividProfiss"); });
    connect(spbtnCriaDestino, &QToolButton::clicked, this, [abre] { abre("frmCentralLocal"); });
    connect(btnImprAgendam, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnImprAgendamClick);
    connect(btnImprBordo, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnImprBordoClick);
    connect(btnImprPlanMot, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnImprPlanMotClick);
    connect(btnImprViagem, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnImprViagemClick);
    connect(btnImprReserva, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnImprReservaClick);
    connect(btnImprComprov, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnImprComprovClick);
    connect(btnImprDAER, &QPushButton::clicked, this, &TfrmReserva_SEMPassag::btnImprDAERClick);
    connect(spbtnMapa, &QToolButton::clicked, this, &TfrmReserva_SEMPassag::spbtnMapaClick);
    btnImprComprov->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnImprComprov, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // popupComprovPopup runs first, just before the menu is shown, and the menu opens only if
        // it has entries by then.
        popupComprovPopup();
        if (!popupComprov->isEmpty()) popupComprov->popup(btnImprComprov->mapToGlobal(pos));
    });

    // The grids' current rows follow the clicks and the keys.
    connect(dbgSemReserva->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { posicionaLista(i); });
    connect(dbgResXPac->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // This grid has no proxy, so view row 0 is record 1. The comparison avoids moving the
        // dataset to where it already stands, as when btnUpClick sets the current cell itself.
        if (i.isValid() && cdsResXPac->Active() && cdsResXPac->RecNo() != i.row() + 1) cdsResXPac->SetRecNo(i.row() + 1);
    });
    connect(dbgSemReserva, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Clicking the row that is already current emits no currentRowChanged, so the dataset is
        // positioned here as well. It must come before the toggles, which act on the dataset's
        // current record.
        posicionaLista(i);
        if (i.column() == 0) AlternaConfirmacao();
        else if (i.column() == 5) AlternaSelecao();
    });
    connect(dbgSemReserva, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        posicionaLista(i);
        dbgSemReservaDblClick();
    });
    connect(dbgSemReserva->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // A null entry marks a title that does not sort: Con, Hora and Res. The positions follow
        // the columns given to SetColumns.
        static const char* const campos[] = {nullptr, "PACIENTE_NOME", "DESTINO_NOME", "NOME_CIDADES", nullptr, nullptr};
        if (coluna >= 0 && coluna < 6 && campos[coluna]) OrdenaPorColuna(QLatin1String(campos[coluna]));
    });
    connect(dbgResXPac, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || i.column() != 0 || !cdsResXPac->Active()) return;
        cdsResXPac->SetRecNo(i.row() + 1);
        TFuncaoGeral::AlternaCampo(cdsResXPac, QStringLiteral("REMOVER"), QStringLiteral("N"), QStringLiteral("S"));
    });
    connect(cdsResXPac, &TClientDataSet::recordChanged, this, [this] {
        // A closed or empty passenger list has no record to read, so the destination is cleared
        // then.
        dbedtDestNome->setText(cdsResXPac->Active() && !cdsResXPac->IsEmpty() ? cdsResXPac->FieldByName(QStringLiteral("DESTINO_NOME"))->AsString()
                                                                              : QString());
    });
}

// Four buttons that move the grid's current row, then give it the focus.
QWidget* TfrmReserva_SEMPassag::navegador(const char* nome, QTableView* grade)
{
    auto* nav = componente<QWidget>(this, nome);
    auto* l = new QHBoxLayout(nav);
    l->setContentsMargins(0, 0, 0, 0);
    struct Botao {
        const char* nome;
        const char* texto;
        const char* dica;
        int passo;   // -2 first, -1 prior, 1 next, 2 last
    };
    for (const Botao& b : {Botao{"First", "|<", "Primeiro Registro", -2}, Botao{"Prior", "<", "Registro Anterior", -1},
                           Botao{"Next", ">", "Próximo Registro", 1}, Botao{"Last", ">|", "Último Registro", 2}}) {
        // The bar's name goes in front of each button's, so the two bars have distinct object
        // names, such as dbnavEsperaFirst and dbnavReservaFirst.
        auto* t = componente<QToolButton>(nav, (QByteArray(nome) + b.nome).constData());
        t->setText(QLatin1String(b.texto));
        t->setToolTip(S(b.dica));
        t->setFocusPolicy(Qt::NoFocus);
        l->addWidget(t);
        // The step is copied into the handler because the Botao it came from no longer exists when
        // the button is clicked. The model and its row count are read at click time, as filtering
        // changes them.
        connect(t, &QToolButton::clicked, this, [grade, passo = b.passo] {
            QAbstractItemModel* m = grade->model();
            const int n = m->rowCount();
            if (n == 0) return;
            const int atual = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
            // The bound keeps the move inside the list: on row 0 the step -1 gives qBound(0, -1, n
            // - 1), which is 0, so Prior on the first row stays there.
            const int linha = passo == -2 ? 0 : passo == 2 ? n - 1 : qBound(0, atual + passo, n - 1);
            // With no current cell the move lands in column 1, the patient's name, and not on the
            // tick column 0, where Space would change the record.
            grade->setCurrentIndex(m->index(linha, grade->currentIndex().isValid() ? grade->currentIndex().column() : 1));
            grade->setFocus();
        });
    }
    return nav;
}

// An incomplete or impossible date, such as a 31st of February, gives an invalid QDate.
// mskDataListaExit then puts the session date in the field.
QDate TfrmReserva_SEMPassag::dataLista() const
{
    return QDate::fromString(mskDataLista->text(), QStringLiteral("dd/MM/yyyy"));
}

void TfrmReserva_SEMPassag::FormShow(QObject* Sender)
{
    // -1 stands for "no trip", here and in abrePassageiros. The parameters are given before the
    // base FormShow runs, so none is unset from then on.
    cdsResXPac->SetParam(QStringLiteral("RESERVA"), qint64(-1));
    cdsSemReserva->SetParam(QStringLiteral("DATA"), hoje());
    cdsReserva->SetParam(QStringLiteral("COD"), qint64(-1));
    for (TClientDataSet* ds : {cdsSemReserva, cdsResXPac}) {
        // Both names carry the same date; the query uses one for the companion's age and the other
        // for the patient's. They are set once, so abreLista and abrePassageiros only change their
        // own key when they reopen a dataset.
        ds->SetParam(QStringLiteral("HOJE1"), hoje());
        ds->SetParam(QStringLiteral("HOJE2"), hoje());
    }
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 3, 5);
    TFuncaoConfig::CarregaComboTabNome(kMotivo, cboxMotivo, -1, 2);
    // No reason is preselected, because incluiSolicitacao and FormClose read an index below 0 as
    // "not chosen".
    cboxMotivo->setCurrentIndex(-1);
    // The number of days a departure may lie after the list date, with 15 passed as default.
    // btnDireitaClick enforces it, and spbtnPesqReservaClick uses it as the distance its search
    // reaches back.
    m_diasSaida = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Saida_Transporte"), 15);
    // Only the value "S" makes a phone number compulsory in incluiSolicitacao; the default "F"
    // leaves it optional.
    m_foneObrigatorio = TFuncaoConfig::LeConfigAux(QStringLiteral("FONE_Obrigatorio"), QStringLiteral("F")) == QLatin1String("S");
    if (dmConexao && dmConexao->LetraMaiuscula == 1) {
        for (QLineEdit* e : {edtNomDestino, edtEmbarque}) e->setValidator(new TValidadorMaiusculas(e->validator(), e));
    }
    m_acompCodigo = m_acompPaciente = QVariant();
    mskDataLista->setText(TFuncaoGeral::FormataData(hoje()));
    // setText causes no loss of focus, so the exit handler is called directly. It opens the
    // waiting list and fills in the weekday, and therefore needs the parameters set above.
    mskDataListaExit();
    pnlHelp->setGeometry(dbgSemReserva->x() + 50, dbgSemReserva->y() + 20, 400, 150);
    const bool rs = dmConexao && dmConexao->PrefeituraUF.trimmed().toUpper() == QLatin1String("RS");
    // Only the caption depends on the state; the button keeps the same click handler.
    btnImprDAER->setText(rs ? QStringLiteral("&Lista DAER") : QStringLiteral("&Lista DETER"));
    LimpaPaciente(true);
    edtDtSaida->clear();
    Label28->clear();
    m_capacidade = 0;
    // While no trip is loaded this opens the passenger list for -1. The dataset is then active,
    // which btnDireitaClick and the counters need before they work on it.
    abrePassageiros();
    FocaControle(edtCodReserva);
}

// Turns keys into shortcuts, runs the lookup of a field when it really loses the focus, and shows
// the help panel while the mouse is over its button. A key handled here returns true and goes no
// further; focus and mouse events still reach the base class after their handler has run.
bool TfrmReserva_SEMPassag::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (watched == dbgSemReserva && k->key() == Qt::Key_Space) {
            const int coluna = dbgSemReserva->currentIndex().column();
            if (coluna == 0) AlternaConfirmacao();
            else if (coluna == 5) AlternaSelecao();
            // Space is consumed only on the two tick columns. On another column false is returned,
            // so the grid treats the key in its usual way.
            return coluna == 0 || coluna == 5;
        }
        if (watched == dbgResXPac && k->key() == Qt::Key_Space && dbgResXPac->currentIndex().column() == 0 && cdsResXPac->Active()
            && !cdsResXPac->IsEmpty()) {
            TFuncaoGeral::AlternaCampo(cdsResXPac, QStringLiteral("REMOVER"), QStringLiteral("N"), QStringLiteral("S"));
            return true;
        }
        if (watched == dbgSemReserva) {
            if (k->key() == Qt::Key_F6) {
                AlternaConfirmacao();
                return true;
            }
            if (k->key() == Qt::Key_F7) {
                AlternaSelecao();
                return true;
            }
            if (k->key() == Qt::Key_F8) {
                btnDireitaClick();
                return true;
            }
        }
        struct Par {
            QObject* edit;
            QAbstractButton* pesquisa;
            const char* cadastro;
        };
        // Each code field is paired with its search button for F2 and with the window that F3
        // opens. A null window name marks a field whose F3 has its own branch below; such a field
        // must be caught there before AbreForm is reached, because it has no name to give.
        const Par pares[] = {{edt_cod_pac, spbtnPesqPac, "frmPaciente"},    {edtCodAcomp, spbtnAcomp_Tab, nullptr},
                             {edt_cod_esp, spbtnPesqEspec, "frmAtividProfiss"}, {edt_DestPac, spbtnPesqDest, "frmCentralLocal"},
                             {edtCodReserva, spbtnPesqReserva, nullptr}};
        for (const Par& p : pares) {
            if (watched != p.edit) continue;
            if (k->key() == Qt::Key_F2) {
                p.pesquisa->click();
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                if (watched == edtCodReserva) sbtCadReservaClick();
                else if (watched == edtCodAcomp) spbtnCriaAcompClick();
                else TFuncaoConfig::AbreForm(QLatin1String(p.cadastro), 0, 0, 0);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Keeps the text as it was on entry, so that corrigePaciente can tell whether the user
        // changed it.
        if (watched == edtFone || watched == edtCelular || watched == edt_id) m_textoEntrada = static_cast<QLineEdit*>(watched)->text();
        else if (watched == edtCodAcomp) edtCodAcompExit();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == mskDataLista) mskDataListaExit();
        else if (watched == edt_cod_pac) edt_cod_pacExit();
        else if (watched == edtFone || watched == edtCelular || watched == edt_id) corrigePaciente(static_cast<QLineEdit*>(watched));
        else if (watched == edtCodAcomp) edtCodAcompExit();
        else if (watched == edt_DestPac) edt_DestPacExit();
        else if (watched == edt_cod_esp) edt_cod_espExit();
        else if (watched == msk_hora) msk_horaExit();
        else if (watched == edtCodReserva) edtCodReservaExit();
    } else if (watched == btnHelp && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Enter) {
            memoHelp->setPlainText(
                S("Orientações para Reserva de Transporte\n"
                  "O Passageiro que esta no lado Esquerdo (Lista de Espera),\n"
                  "tem que estar com as colunas CON (Confirmação de viagem) \n"
                  "e RES marcadas. Também a Reserva deve estar selecionada\n"
                  "no lado Direito para que possa ser clicada a Seta para a \n"
                  "Direita, que vai transferir o Passageiro para a Reserva.\n"
                  "F6-Confirma, F7-Seleciona para Reserva, F8-Transfere.\n"
                  "Duplo Click na Lista de Espera, permite alterar dados. \n"));
            // The group box that holds the waiting list is created after the panel and would cover
            // it, so the panel is raised before it is shown.
            pnlHelp->raise();
            pnlHelp->show();
        } else {
            pnlHelp->hide();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ------------------------------------------------------------ the lists

TfrmReserva_SEMPassag::TOcupantes TfrmReserva_SEMPassag::ContaOcupantes(const TClientDataSet* lista)
{
    TOcupantes o;
    if (!lista || !lista->Active()) return o;
    // FindField is used because the passenger list has no CONFIRM column; a null field then means
    // that no row is skipped. The age and name columns exist in both lists.
    const TField* confirm = lista->FindField(QStringLiteral("CONFIRM"));
    const int idadePac = lista->FieldByName(QStringLiteral("IDADEPAC"))->Index();
    const int nomeAcomp = lista->FieldByName(QStringLiteral("ACOMP_NOME"))->Index();
    const int idadeAcomp = lista->FieldByName(QStringLiteral("IDADEACOMP"))->Index();
    // Age 6 counts as a child and 7 does not. A null or blank age is no child, so it counts as a
    // full seat.
    auto menor = [](const QVariant& v) { return !v.isNull() && v.toString().trimmed().size() > 0 && v.toInt() <= 6; };
    for (int r = 0; r < lista->RecordCount(); ++r) {
        if (confirm && lista->RowValue(r, confirm->Index()).toInt() >= 2) continue;   // allocated: not on the list
        if (menor(lista->RowValue(r, idadePac))) ++o.menores;
        else ++o.assentos;
        // The companion is recognised by the name, which the query fills from either companion
        // source. A patient of 4 with a companion of 30 adds one to menores and one to assentos.
        if (lista->RowValue(r, nomeAcomp).toString().trimmed().isEmpty()) continue;
        if (menor(lista->RowValue(r, idadeAcomp))) ++o.menores;
        else ++o.assentos;
    }
    return o;
}

// Label21 is more than display: btnDireitaClick reads it back as the number of seats taken.
// Skipping this call after a change of passengers would make that test work on an old number.
void TfrmReserva_SEMPassag::recontaListas()
{
    const TOcupantes l = ContaOcupantes(cdsSemReserva);
    LblContPassageiros->setText(QString::number(l.assentos));
    LblOcupantesVeiculo->setText(QString::number(l.menores));
    const TOcupantes p = ContaOcupantes(cdsResXPac);
    Label21->setText(QString::number(p.assentos));
    Label8->setText(QString::number(p.menores));
}

// Reads the search text and the sort column anew on each call, so the same method serves a new
// text, a new sort column and rows changed by code.
void TfrmReserva_SEMPassag::filtraLista()
{
    auto* f = static_cast<TFiltroEspera*>(m_filtroLista);
    f->Texto = edtPesq->text();
    f->Coluna = m_colunaOrdem;
    // The view moves its current row while the filter changes: the list's
    // position follows only afterwards, never in the middle.
    m_filtrando = true;
    f->Aplica();
    // Lowered before the position is taken over, since posicionaLista returns at once while the
    // flag is set.
    m_filtrando = false;
    const QModelIndex atual = dbgSemReserva->currentIndex();
    if (atual.isValid()) posicionaLista(atual);
}

// Gives the zero-based row of the current request, or -1 when there is none to act on: the list is
// closed or empty, or the record is already allocated. That last case arises because primeiraLinha
// goes to the first record even when the filter shows no row.
int TfrmReserva_SEMPassag::linhaAtualLista() const
{
    if (!cdsSemReserva->Active() || cdsSemReserva->IsEmpty()) return -1;
    const int r = cdsSemReserva->RecNo() - 1;
    if (r < 0 || cdsSemReserva->FieldByName(QStringLiteral("CONFIRM"))->AsInteger() >= 2) return -1;
    return r;
}

// The list's first request still waiting becomes current (allocated ones are hidden).
void TfrmReserva_SEMPassag::primeiraLinha()
{
    if (!cdsSemReserva->Active()) return;
    if (m_filtroLista->rowCount() == 0) {
        cdsSemReserva->First();
        return;
    }
    const QModelIndex i = m_filtroLista->index(0, 1);
    // The dataset is positioned directly and not left to the view's signal, because
    // setCurrentIndex emits nothing when that cell is current already.
    posicionaLista(i);
    dbgSemReserva->setCurrentIndex(i);
}

// Judges by the visible rows, so a dataset that holds only allocated requests, or only ones the
// search text hides, counts as empty.
bool TfrmReserva_SEMPassag::listaVazia() const { return !cdsSemReserva->Active() || m_filtroLista->rowCount() == 0; }

// Goes through the proxy, because hidden rows shift the numbers: with source rows 0 and 1 hidden,
// view row 0 maps to source row 2, which is record 3, as RecNo starts at 1.
void TfrmReserva_SEMPassag::posicionaLista(const QModelIndex& indice)
{
    if (m_filtrando || !indice.isValid() || !cdsSemReserva->Active()) return;
    const QModelIndex origem = m_filtroLista->mapToSource(indice);
    if (origem.isValid() && cdsSemReserva->RecNo() != origem.row() + 1) cdsSemReserva->SetRecNo(origem.row() + 1);
}

void TfrmReserva_SEMPassag::abreLista()
{
    // Reads the requests of the chosen date afresh and keeps the sort column and direction in use.
    // The steps build on each other: primeiraLinha needs the filtered rows, and the filter needs
    // an open dataset to read CONFIRM from.
    cdsSemReserva->Close();
    cdsSemReserva->SetParam(QStringLiteral("DATA"), dataLista());
    cdsSemReserva->Open();
    cdsSemReserva->SortBy(m_colunaOrdem + (m_ordemDecrescente.value(m_colunaOrdem) ? QStringLiteral(" DESC") : QString()));
    filtraLista();
    primeiraLinha();
    recontaListas();
}

void TfrmReserva_SEMPassag::abrePassageiros()
{
    cdsResXPac->Close();
    // The code comes from the trip loaded in cdsReserva and not from the edit, so a typed code
    // that matched no trip cannot bring up passengers.
    const QString cod = cdsReserva->Active() && !cdsReserva->IsEmpty() ? cdsReserva->FieldByName(QStringLiteral("COD"))->AsString() : QString();
    cdsResXPac->SetParam(QStringLiteral("RESERVA"), cod.isEmpty() ? qint64(-1) : cod.toLongLong());
    cdsResXPac->Open();
    cdsResXPac->First();
    recontaListas();
}

void TfrmReserva_SEMPassag::mskDataListaExit()
{
    // A blank or impossible date is replaced before the list opens, so that abreLista has a date
    // to query and DiaSemana one to name.
    if (TFuncaoGeral::DataVazia(mskDataLista->text()) || !dataLista().isValid())
        mskDataLista->setText(TFuncaoGeral::FormataData(hoje()));
    abreLista();
    lblDiaSemana->setText(TFuncaoGeral::DiaSemana(dataLista(), true, false));
}

// The exit handler is called by hand, since changing the text moves no focus. The entry fields are
// cleared because incluiSolicitacao takes its date from dataLista(): a half-typed request would
// otherwise be added under the new day.
void TfrmReserva_SEMPassag::sbtPriorDateClick()
{
    mskDataLista->setText(TFuncaoGeral::FormataData(dataLista().isValid() ? dataLista().addDays(-1) : hoje()));
    mskDataListaExit();
    LimpaPaciente(true);
}

void TfrmReserva_SEMPassag::sbtNextDateClick()
{
    mskDataLista->setText(TFuncaoGeral::FormataData(dataLista().isValid() ? dataLista().addDays(1) : hoje()));
    mskDataListaExit();
    LimpaPaciente(true);
}

void TfrmReserva_SEMPassag::edtPesqChange() { filtraLista(); }

// The first click on a column sorts it ascending, a click on the column in
// use turns its order round, another column takes its last order.
void TfrmReserva_SEMPassag::OrdenaPorColuna(const QString& campo)
{
    if (!cdsSemReserva->Active()) return;
    // The direction is remembered for each column. With PACIENTE_NOME descending, a click on
    // DESTINO_NOME and then one on PACIENTE_NOME finds it descending still; only the next click on
    // it turns it round.
    if (campo == m_colunaOrdem) m_ordemDecrescente[campo] = !m_ordemDecrescente.value(campo);
    else if (!m_ordemDecrescente.contains(campo)) m_ordemDecrescente[campo] = false;
    m_colunaOrdem = campo;
    cdsSemReserva->SortBy(campo + (m_ordemDecrescente.value(campo) ? QStringLiteral(" DESC") : QString()));
    static const char* const campos[] = {nullptr, "PACIENTE_NOME", "DESTINO_NOME", "NOME_CIDADES"};
    auto* modelo = static_cast<TModeloMarcas*>(m_modeloLista);
    for (int c = 1; c <= 3; ++c)
        if (campo == QLatin1String(campos[c])) modelo->Negrito = c;
    // The view repaints titles when it is told that they changed. Setting Negrito alone would
    // leave the old title bold on screen.
    Q_EMIT modelo->headerDataChanged(Qt::Horizontal, 1, 3);
    filtraLista();
    primeiraLinha();
}

// ------------------------------------------------------------ the request entry

void TfrmReserva_SEMPassag::LimpaPaciente(bool todos)
{
    for (QLineEdit* e : {edt_paciente, edtFone, edtCelular, edt_id, EdtIdadePac}) e->clear();
    m_idEhCertidao = false;
    m_nascPaciente = QDate();
    m_ufPaciente.clear();
    if (!todos) return;
    for (QLineEdit* e : {edt_cod_pac, edtCodAcomp, edtAcompNome, edtAcompRG, edtAcompIdade, edt_cod_esp, edt_NomeEspec, edt_DestPac,
                         edtNomDestino, edtMunicipioDestino, edtEmbarque, msk_hora, edt_Observ})
        e->clear();
    cboxMotivo->setCurrentIndex(-1);
    chkConfirmado->setChecked(false);
    m_acompCodigo = m_acompPaciente = QVariant();
    m_ruaDestino.clear();
}

// Clearing comes before the lookup, so an unknown code, or a patient whose FALECIDO is 'S', leaves
// the name empty. incluiSolicitacao and corrigePaciente both read an empty name as "no patient
// loaded".
void TfrmReserva_SEMPassag::edt_cod_pacExit()
{
    LimpaPaciente(false);
    const QString cod = edt_cod_pac->text().trimmed();
    if (cod.isEmpty() || !dmConexao) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select NOME_PACIENTES, RGID_PACIENTES, CERTIDAO, FONE_PACIENTES, FONE2, NASC_PACIENTES, UF from PACIENTES "
                       "where CODI_PACIENTES = ? and coalesce(FALECIDO, '') <> 'S'"),
        {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    const QVariantList& v = linhas.front();
    edt_paciente->setText(v.value(0).toString());
    const QString rg = v.value(1).toString().trimmed();
    // The identity number comes first, and the certificate is shown only when that number is
    // blank. The flag remembers which of the two edt_id shows, so that a correction goes back to
    // the same column.
    m_idEhCertidao = rg.isEmpty();
    edt_id->setText(m_idEhCertidao ? v.value(2).toString().trimmed() : rg);
    if (!v.value(3).toString().trimmed().isEmpty()) edtFone->setText(v.value(3).toString());
    if (!v.value(4).toString().trimmed().isEmpty()) edtCelular->setText(v.value(4).toString());
    m_ufPaciente = v.value(6).toString();
    m_nascPaciente = v.value(5).toDate();
    // This is a notice and no refusal: the patient stays loaded with an empty age, and
    // CabemPassageiros later counts a full seat for an unknown birth date.
    if (v.value(5).isNull() || !m_nascPaciente.isValid()) {
        TFuncaoGeral::Mensagem(S("Favor Preencher a idade do paciente antes de alocá-lo no veículo"));
        return;
    }
    // Whole years of 365 days, with the rest cut off: 2189 days give 5 and 2190 give 6.
    EdtIdadePac->setText(QString::number(m_nascPaciente.daysTo(hoje()) / 365));
}

// Phone, mobile and identity typed over are written to the patient at once,
// each into the column the field showed.
void TfrmReserva_SEMPassag::corrigePaciente(QLineEdit* edit)
{
    // Nothing is written when the text is as it was on entry. Without a patient's name there is no
    // row to update, since the name is empty whenever the code was not found.
    if (edit->text() == m_textoEntrada || edt_paciente->text().trimmed().isEmpty()) return;
    const char* coluna = edit == edtFone ? "FONE_PACIENTES" : edit == edtCelular ? "FONE2" : m_idEhCertidao ? "CERTIDAO" : "RGID_PACIENTES";
    try {
        // This update stands apart from gravaListas: answering no when asked to save the lists
        // does not take it back.
        TFuncaoConfig::ExecutaComando(QStringLiteral("update PACIENTES set ") + QLatin1String(coluna) + QStringLiteral(" = ? where CODI_PACIENTES = ?"),
                                      true, {edit->text(), edt_cod_pac->text().trimmed().toLongLong()});
        // The stored text becomes the new point of comparison, so leaving the field again without
        // typing writes nothing. If the command aborts, the field returns to the text it had
        // before.
        m_textoEntrada = edit->text();
    } catch (const EAbort&) {
        edit->setText(m_textoEntrada);
    }
}

// Runs when the field is entered as well as when it is left. Entering it after spbtnCriaAcompClick
// thus reads the companion again with any change made meanwhile. A code that is not found leaves
// the name empty, which incluiSolicitacao then refuses.
void TfrmReserva_SEMPassag::edtCodAcompExit()
{
    for (QLineEdit* e : {edtAcompNome, edtAcompRG, edtAcompIdade}) e->clear();
    const QString cod = edtCodAcomp->text().trimmed();
    if (cod.isEmpty() || !dmConexao) return;
    const auto linhas = dmConexao->SQLConexao.select(QStringLiteral("select NOME, IDENTIDADE, IDADE from TRACOMPANHANTES where COD = ?"),
                                                     {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    edtAcompNome->setText(linhas.front().value(0).toString());
    edtAcompRG->setText(linhas.front().value(1).toString());
    edtAcompIdade->setText(linhas.front().value(2).toString());
}

// An empty code returns early and leaves the name as it is, while a code that is not found clears
// name, city and street together, so they cannot belong to different destinations.
void TfrmReserva_SEMPassag::edt_DestPacExit()
{
    const QString cod = edt_DestPac->text().trimmed();
    if (cod.isEmpty() || !dmConexao) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select c.NOME, ci.NOME_CIDADES, ru.NOME_RUAS from CENTRALLOCAL c left join CIDADES ci on ci.CODI_CIDADES = c.MUNICIPIO "
                       "left join RUAS ru on ru.CODI_RUAS = c.LOGRAD where c.COD = ?"),
        {cod.toLongLong()});
    edtNomDestino->setText(linhas.isEmpty() ? QString() : linhas.front().value(0).toString());
    edtMunicipioDestino->setText(linhas.isEmpty() ? QString() : linhas.front().value(1).toString());
    // The street has no field on screen; it is kept here for the NOME_RUAS column of the row that
    // incluiSolicitacao builds.
    m_ruaDestino = linhas.isEmpty() ? QString() : linhas.front().value(2).toString();
}

void TfrmReserva_SEMPassag::edt_cod_espExit()
{
    // Unlike the destination, the specialty loses its name when the code is emptied. It is
    // optional in incluiSolicitacao, so an empty name must be possible.
    edt_NomeEspec->clear();
    const QString cod = edt_cod_esp->text().trimmed();
    if (cod.isEmpty() || !dmConexao) return;
    edt_NomeEspec->setText(Territorio::NomePorCodigo(QStringLiteral("select NOME from ATIVIDADESP where COD = ?"), cod));
}

// The time is optional, so an untouched field passes. Anything else has to be a complete valid
// time: "25:00" or a half-filled field shows the message and brings the focus back.
bool TfrmReserva_SEMPassag::msk_horaExit()
{
    const QString t = msk_hora->text();
    if (t == QLatin1String(":") || QTime::fromString(t, QStringLiteral("HH:mm")).isValid()) return true;
    TFuncaoGeral::Mensagem(S("Hora Inválida!"));
    FocaControle(msk_hora);
    return false;
}

void TfrmReserva_SEMPassag::spbtnPesqPacClick()
{
    FocaControle(edt_cod_pac);
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    // An empty result means nothing was picked, and the entry stays as it was. Otherwise the
    // lookup runs at once, so the patient's fields are filled before the focus moves on.
    if (codigo.isEmpty()) return;
    edt_cod_pac->setText(codigo);
    edt_cod_pacExit();
    FocaControle(edtCodAcomp);
}

void TfrmReserva_SEMPassag::spbtnAcomp_TabClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Acompanhante"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("Identidade"), QStringLiteral("Identidade"), QStringLiteral("E"), 80);
    p->AdicionaColuna(QStringLiteral("Idade"), QStringLiteral("Idade"), QStringLiteral("C"), 40);
    // Chosen by its code: two companions may bear one name.
    const QString c = p->Pesquisa(QStringLiteral("Acompanhantes"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select Cod, Nome, Identidade, Idade from TRACOMPANHANTES order by nome"), false);
    if (c.isEmpty()) return;
    edtCodAcomp->setText(c);
    edtCodAcompExit();
    FocaControle(cboxMotivo);
}

void TfrmReserva_SEMPassag::spbtnCriaAcompClick()
{
    // The typed code is handed to the companion window through dmConexao; an empty field converts
    // to 0.
    if (dmConexao) dmConexao->CodigoAcompanhante = edtCodAcomp->text().trimmed().toLongLong();
    TFuncaoConfig::AbreForm(QStringLiteral("frmAcompanhante"), 0, 0, 0);
    if (edtCodAcomp->isEnabled() && edtCodAcomp->isVisible()) FocaControle(edtCodAcomp);
}

void TfrmReserva_SEMPassag::spbtnPesqEspecClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Atividade"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Atividade Profissional"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select Cod, Nome from ATIVIDADESP order by nome"), false);
    if (c.isEmpty()) return;
    edt_cod_esp->setText(c);
    edt_cod_espExit();
    FocaControle(msk_hora);
}

void TfrmReserva_SEMPassag::spbtnPesqDestClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Destino"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Destino"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("select COD, NOME from CENTRALLOCAL order by NOME"), false);
    if (c.isEmpty()) return;
    edt_DestPac->setText(c);
    edt_DestPacExit();
    FocaControle(edtEmbarque);
}

// ------------------------------------------------------------ add, delete, edit

bool TfrmReserva_SEMPassag::incluiSolicitacao()
{
    // Checks come first, and each one that fails returns false before a row is appended. Only then
    // is the row built and saved at once, so the entry fields are cleared after success and kept
    // after a failure for another try.
    const QString paciente = edt_cod_pac->text().trimmed();
    const int col = cdsSemReserva->FieldByName(QStringLiteral("CODPAC"))->Index();
    const int conf = cdsSemReserva->FieldByName(QStringLiteral("CONFIRM"))->Index();
    bool agendado = false;
    // Only requests still waiting count as a repeat. One allocated since the list was opened is
    // still in the dataset with CONFIRM 2 and is passed over.
    for (int r = 0; r < cdsSemReserva->RecordCount() && !paciente.isEmpty(); ++r)
        agendado |= cdsSemReserva->RowValue(r, conf).toInt() < 2 && cdsSemReserva->RowValue(r, col).toString() == paciente;
    if (agendado
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Paciente Já Agendado neste dia. Incluir novamente ?"),
                            mbYes | mbNo)
               != mbYes)
        return false;
    // A patient without age counts as an adult here.
    const QString idadeAcomp = edtAcompIdade->text().trimmed();
    const QString idadePac = EdtIdadePac->text().trimmed();
    // Patient and companion may not both be 6 or younger: ages 5 and 6 stop here, 5 and 7 pass. If
    // either age is blank, the test is skipped.
    if (!idadeAcomp.isEmpty() && !idadePac.isEmpty() && idadePac.toInt() <= 6 && idadeAcomp.toInt() <= 6) {
        TFuncaoGeral::Mensagem(S("Favor verifique a idade do acompanhante ou do passageiro, que não podem ser os 2 menores que 7 Anos !"));
        for (QLineEdit* e : {edtAcompIdade, edtAcompRG, edtAcompNome}) e->clear();
        return false;
    }
    if (m_foneObrigatorio && edtFone->text().trimmed().isEmpty() && edtCelular->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Favor Preencher o Telefone ou Celular do Paciente"), edtFone);
        return false;
    }
    if (edt_paciente->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preencher Paciente"), edt_cod_pac);
        return false;
    }
    if (cboxMotivo->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preencher Motivo!"), cboxMotivo);
        return false;
    }
    // A code with no name beside it means that edtCodAcompExit found no such companion.
    if (!edtCodAcomp->text().trimmed().isEmpty() && edtAcompNome->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Acompanhante não encontrado"), edtCodAcomp);
        return false;
    }
    // Name and identity of the companion must come together: both empty means there is no
    // companion, and one without the other is refused.
    const bool nomeAcomp = !edtAcompNome->text().trimmed().isEmpty();
    const bool rgAcomp = !edtAcompRG->text().trimmed().isEmpty();
    if (rgAcomp && !nomeAcomp) {
        TFuncaoGeral::Mensagem(QStringLiteral("Acompanhante com identidade e sem nome"));
        return false;
    }
    if (nomeAcomp && !rgAcomp) {
        TFuncaoGeral::Mensagem(QStringLiteral("Acompanhante sem identidade"));
        return false;
    }
    if (edtNomDestino->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preencher Destino!"), edt_DestPac);
        return false;
    }
    try {
        if (TFuncaoLocal::PacienteOutroMunicipio(paciente)) return false;
        const QTime hora = QTime::fromString(msk_hora->text(), QStringLiteral("HH:mm"));
        // A companion is stored in one of two columns. A typed code goes to ACOMP and leaves
        // ACOMP_COD null; without a code, the patient number that dbgSemReservaDblClick remembered
        // goes back into ACOMP_COD.
        const bool registro = !edtCodAcomp->text().trimmed().isEmpty() && nomeAcomp;
        cdsSemReserva->Append();
        // The code is always a new one. A request loaded by double click has been deleted from the
        // list, so it too comes back as a new row under a new COD.
        cdsSemReserva->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("SEMRESERVA"), true));
        cdsSemReserva->SetValue(QStringLiteral("CODPAC"), paciente.toLongLong());
        cdsSemReserva->SetValue(QStringLiteral("DESTINO_COD"), codigoOuNulo(edt_DestPac));
        cdsSemReserva->SetValue(QStringLiteral("DATA"), dataLista());
        cdsSemReserva->SetValue(QStringLiteral("OBS"), edtEmbarque->text());
        cdsSemReserva->SetValue(QStringLiteral("OBSPAC"), edt_Observ->text());
        cdsSemReserva->SetValue(QStringLiteral("ESPEC"), codigoOuNulo(edt_cod_esp));
        cdsSemReserva->SetValue(QStringLiteral("MOTIVO"), TFuncaoConfig::CampoTabNome(kMotivo, cboxMotivo->currentText(), QStringLiteral("COD")));
        cdsSemReserva->SetValue(QStringLiteral("ACOMP"), registro ? codigoOuNulo(edtCodAcomp) : QVariant());
        cdsSemReserva->SetValue(QStringLiteral("ACOMP_COD"), registro ? QVariant() : m_acompPaciente);
        cdsSemReserva->SetValue(QStringLiteral("CONFIRM"), chkConfirmado->isChecked() ? 1 : 0);
        cdsSemReserva->SetValue(QStringLiteral("HORA"), hora.isValid() ? QVariant(hora) : QVariant());
        // From here on the joined columns are filled by hand, because the query is not run again.
        // The grid, the search and ContaOcupantes read them from the row.
        cdsSemReserva->SetValue(QStringLiteral("PACIENTE_NOME"), edt_paciente->text());
        cdsSemReserva->SetValue(QStringLiteral("FONE1"), edtFone->text());
        cdsSemReserva->SetValue(QStringLiteral("FONE2"), edtCelular->text());
        cdsSemReserva->SetValue(QStringLiteral("IDADEPAC"), inteiroOuNulo(EdtIdadePac->text()));
        cdsSemReserva->SetValue(QStringLiteral("NASC_PACIENTES"), m_nascPaciente.isValid() ? QVariant(m_nascPaciente) : QVariant());
        cdsSemReserva->SetValue(QStringLiteral("ACOMP_NOME"), edtAcompNome->text());
        cdsSemReserva->SetValue(QStringLiteral("IDADEACOMP"), inteiroOuNulo(edtAcompIdade->text()));
        cdsSemReserva->SetValue(QStringLiteral("MOTIVO_NOME"), cboxMotivo->currentText());
        cdsSemReserva->SetValue(QStringLiteral("DESTINO_NOME"), edtNomDestino->text());
        cdsSemReserva->SetValue(QStringLiteral("NOME_CIDADES"), edtMunicipioDestino->text());
        cdsSemReserva->SetValue(QStringLiteral("NOME_RUAS"), m_ruaDestino);
        cdsSemReserva->SetValue(QStringLiteral("UF"), m_ufPaciente);
        cdsSemReserva->SetValue(QStringLiteral("ESPEC_NOME"), edt_NomeEspec->text());
        cdsSemReserva->SetValue(QStringLiteral("ALOCADO"), QStringLiteral("N"));
        cdsSemReserva->Post();
        QString erro;
        // gravaListas applies whatever is pending in both lists, so earlier allocations or
        // removals are saved together with this request. A failure is raised again as DbError, so
        // the one handler below deals with it.
        if (!gravaListas(erro)) throw DbError(erro);
    } catch (const EAbort&) {
        // EAbort is caught ahead of std::exception so that it is not reported as an error. It goes
        // on to the caller, and btnMaisClick and FormClose both end quietly on it.
        throw;
    } catch (const std::exception& e) {
        // Cancel applies only while the row is still being inserted. Once Post has run the state
        // has changed, so a failed save leaves the row in the list, pending for the next save.
        if (cdsSemReserva->State() == TDataSetState::dsInsert) cdsSemReserva->Cancel();
        const QString texto = dynamic_cast<const DbError*>(&e) ? static_cast<const DbError&>(e).message() : QString::fromUtf8(e.what());
        TFuncaoGeral::Mensagem(S("Erro ao tentar incluir paciente na reserva de passageiros.") + QLatin1Char('\n') + texto);
        filtraLista();
        recontaListas();
        return false;
    }
    filtraLista();
    recontaListas();
    LimpaPaciente(true);
    FocaControle(edt_cod_pac);
    return true;
}

void TfrmReserva_SEMPassag::btnMaisClick()
{
    try {
        incluiSolicitacao();
    } catch (const EAbort&) {
    }
}

// A confirmed deletion is written at once, along with anything else pending in both lists, and
// does not wait for the save button. The hook of cdsSemReserva checks the stored row first, so a
// request allocated elsewhere is not deleted.
void TfrmReserva_SEMPassag::btnMenosClick()
{
    if (!cdsSemReserva->Active()) return;
    if (!listaVazia() && linhaAtualLista() >= 0
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja realmente Excluir o Paciente da Viagem?"), mbYes | mbNo)
               == mbYes)
        cdsSemReserva->Delete();
    QString erro;
    if (!gravaListas(erro)) TFuncaoGeral::Mensagem(m_concorrencia ? kConcorrencia : kErroGravar);
    filtraLista();
    recontaListas();
}

// Moves a request out of the list into the entry fields for editing. The deletion stays pending
// until incluiSolicitacao saves the edited request, and both then go in one transaction, so the
// database does not lose the old row without gaining the new one.
void TfrmReserva_SEMPassag::dbgSemReservaDblClick()
{
    if (linhaAtualLista() < 0) return;
    // A patient's name in the entry means that a request is being typed or edited. Loading another
    // would overwrite it, and an edited one has already left the list.
    if (!edt_paciente->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Outro paciente já está sendo alterado"));
        return;
    }
    auto valor = [this](const char* campo) { return cdsSemReserva->FieldByName(QLatin1String(campo))->Value(); };
    auto texto = [this](const char* campo) { return cdsSemReserva->FieldByName(QLatin1String(campo))->AsString(); };
    edt_cod_pac->setText(texto("CODPAC"));
    edt_DestPac->setText(texto("DESTINO_COD"));
    const QTime h = valor("HORA").toTime();
    msk_hora->setText(h.isValid() ? h.toString(QStringLiteral("HH:mm")) : QString());
    edtEmbarque->setText(texto("OBS"));
    edt_Observ->setText(texto("OBSPAC"));
    edtNomDestino->setText(texto("DESTINO_NOME"));
    edtMunicipioDestino->setText(texto("NOME_CIDADES"));
    m_ruaDestino = texto("NOME_RUAS");
    edt_cod_esp->setText(texto("ESPEC"));
    edt_NomeEspec->setText(texto("ESPEC_NOME"));
    TFuncaoConfig::SelecionaComboTabNome(cboxMotivo, kMotivo, QString(), texto("MOTIVO"));
    chkConfirmado->setChecked(valor("CONFIRM").toInt() == 1);
    m_acompCodigo = valor("ACOMP");
    m_acompPaciente = valor("ACOMP_COD");
    edtCodAcomp->clear();
    for (QLineEdit* e : {edtAcompNome, edtAcompRG, edtAcompIdade}) e->clear();
    // ACOMP has precedence over ACOMP_COD. A companion who is a patient has no code for
    // edtCodAcomp, so name, identity and age are read from PACIENTES and the number is kept in
    // m_acompPaciente.
    if (!m_acompCodigo.isNull()) {
        edtCodAcomp->setText(m_acompCodigo.toString());
        edtCodAcompExit();
    } else if (!m_acompPaciente.isNull()) {
        const auto l = dmConexao->SQLConexao.select(
            QStringLiteral("select NOME_PACIENTES, RGID_PACIENTES, NASC_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), {m_acompPaciente});
        if (!l.isEmpty()) {
            edtAcompNome->setText(l.front().value(0).toString());
            edtAcompRG->setText(l.front().value(1).toString());
            const QDate n = l.front().value(2).toDate();
            if (n.isValid()) edtAcompIdade->setText(QString::number(n.daysTo(hoje()) / 365));
        }
    }
    edt_cod_pacExit();
    // Deleted last, because valor and texto read the current record, which is a different one
    // after the deletion.
    cdsSemReserva->Delete();
    filtraLista();
    recontaListas();
}

// Switches between 0 and 1 only. The value 2 is given by btnDireitaClick, and linhaAtualLista
// keeps allocated rows away from here. Neither 0 nor 1 hides a row or changes a count, so no new
// filter or recount is needed.
void TfrmReserva_SEMPassag::AlternaConfirmacao()
{
    if (linhaAtualLista() < 0) return;
    cdsSemReserva->Edit();
    cdsSemReserva->SetValue(QStringLiteral("CONFIRM"), cdsSemReserva->FieldByName(QStringLiteral("CONFIRM"))->AsInteger() == 1 ? 0 : 1);
    cdsSemReserva->Post();
}

// A request can be marked only when a trip code is entered and the request is confirmed. The mark
// moves nobody by itself: btnDireitaClick later takes all marked rows in one run.
void TfrmReserva_SEMPassag::AlternaSelecao()
{
    if (linhaAtualLista() < 0) return;
    if (edtCodReserva->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a reserva para continuar."), edtCodReserva);
        return;
    }
    if (cdsSemReserva->FieldByName(QStringLiteral("CONFIRM"))->AsInteger() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Confirme a reserva do paciente antes de reservar o veículo."));
        return;
    }
    TFuncaoGeral::AlternaCampo(cdsSemReserva, QStringLiteral("ALOCADO"), QStringLiteral("N"), QStringLiteral("S"));
}

// ------------------------------------------------------------ the trip

void TfrmReserva_SEMPassag::edtCodReservaExit()
{
    const QString cod = edtCodReserva->text().trimmed();
    if (cod.isEmpty()) return;
    if (!cdsResXPac->Active()) abrePassageiros();
    try {
        // The pending passengers belong to the trip still loaded, so they are saved or dropped
        // before cdsReserva moves to another one.
        ConfirmaAlteracoes();
    } catch (const EAbort&) {
        // The save failed: the trip shown stays, with its pending passengers.
        edtCodReserva->setText(cdsReserva->Active() && !cdsReserva->IsEmpty() ? cdsReserva->FieldByName(QStringLiteral("COD"))->AsString()
                                                                              : QString());
        return;
    }
    cdsReserva->Close();
    cdsReserva->SetParam(QStringLiteral("COD"), cod.toLongLong());
    cdsReserva->Open();
    // Cleared before the result is known, so a trip that is not found leaves nothing of the
    // previous trip on screen.
    for (QLineEdit* e : {edtDtSaida, edtCodVeiculo, edtNomeVeiculo, edtCodMotorista, edtNomeMotorista, edt_destino}) e->clear();
    if (cdsReserva->IsEmpty()) {
        Label28->clear();
        m_capacidade = 0;
        // With cdsReserva empty this opens the passenger list for -1 and sets the counters again,
        // so the old trip's passengers are gone before the message appears.
        abrePassageiros();
        TFuncaoGeral::Mensagem(S("Reserva não encontrada."));
        edtCodReserva->clear();
        FocaControle(edtCodReserva);
        return;
    }
    auto campo = [this](const char* c) { return cdsReserva->FieldByName(QLatin1String(c))->AsString(); };
    edtCodVeiculo->setText(campo("VEICULO"));
    edtNomeVeiculo->setText(campo("DESCRICAO"));
    edtCodMotorista->setText(campo("MOTORISTA"));
    edtNomeMotorista->setText(campo("NOME"));
    edt_destino->setText(campo("LOCALCHEGADA"));
    edtDtSaida->setText(TFuncaoGeral::FormataData(cdsReserva->FieldByName(QStringLiteral("DATASAIDA"))->AsDate()));
    Label28->setText(campo("PASSAGEIRO"));
    // Same number as in Label28, kept for the comparison in btnDireitaClick; an empty capacity
    // becomes 0.
    m_capacidade = campo("PASSAGEIRO").toInt();
    abrePassageiros();
}

void TfrmReserva_SEMPassag::spbtnPesqReservaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("NomeMot"), QStringLiteral("Nome Motorista"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("NomeVEIC"), S("Veículo"), QStringLiteral("E"), 150);
    p->AdicionaColuna(QStringLiteral("DATASAIDA"), S("Data Saída"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("HORASAIDA"), QStringLiteral("Hora"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("CODIGO"), S("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("DESTINO"), QStringLiteral("Local Chegada"), QStringLiteral("E"), 150);
    const bool porMotorista = TFuncaoConfig::LeConfigAux(QStringLiteral("Ordem_Pesq_Reserva"), QStringLiteral("F")) == QLatin1String("S");
    // Fills the single "?" of the select, where departures must be strictly later. With a list
    // date of the 20th and 15 days the value is the 5th, so trips from the 6th on are offered.
    p->Parametros = {dataLista().isValid() ? dataLista().addDays(-m_diasSaida) : hoje().addDays(-m_diasSaida)};
    const QString c = p->Pesquisa(
        QStringLiteral("Reservas"), QStringLiteral("Codigo"), QStringLiteral("NomeMot;DATASAIDA"),
        QStringLiteral("select m.NOME as NomeMot, v.DESCRICAO as NomeVEIC, r.DATASAIDA, r.HORASAIDA, r.COD as CODIGO, r.LOCALCHEGADA as DESTINO, "
                       "r.MOTORISTA, r.VEICULO from RESERVA r left join VEICULOS v on v.COD = r.VEICULO "
                       "left join MOTORISTA m on m.COD = r.MOTORISTA where r.DATASAIDA > ? ")
            + (porMotorista ? QStringLiteral("order by m.NOME, r.DATASAIDA, r.LOCALCHEGADA") : QStringLiteral("order by r.DATASAIDA desc, r.COD")),
        false);
    if (!c.isEmpty()) edtCodReserva->setText(c);
    // Runs even when nothing was picked; the code still in the field is then loaded again.
    edtCodReservaExit();
}

// The trip window opens on the typed trip (or a new one) and, once saved,
// hands the trip back to this window.
void TfrmReserva_SEMPassag::sbtCadReservaClick()
{
    auto* f = qobject_cast<TfrmReserva_Veiculo*>(
        TFuncaoConfig::CriaForm(QStringLiteral("frmReserva_Veiculo"), dmConexao && dmConexao->LetraMaiuscula == 1, false, 0));
    // The cast gives null when no window was created or it is of another class, and there is then
    // nothing to hand the trip to.
    if (!f) return;
    if (!f->isVisible()) TFuncaoConfig::MostraForm(f);
    const QString cod = edtCodReserva->text().trimmed();
    if (!cod.isEmpty()) {
        f->dbedtCodigo->setText(cod);
        f->dbedtCodigoExit();
    } else if (f->cdsReserva->State() != TDataSetState::dsInsert) {
        f->btnGravarClick();   // saves what it shows and begins a new trip
    }
    f->Marca = 1;
}

// ------------------------------------------------------------ allocation

bool TfrmReserva_SEMPassag::CabemPassageiros(int linha)
{
    // A passenger whose age cannot be computed takes a seat like an adult.
    const double anos = anosFracionados(cdsSemReserva->RowValue(linha, cdsSemReserva->FieldByName(QStringLiteral("NASC_PACIENTES"))->Index()));
    const bool crianca = anos >= 0 && anos <= 6.0;
    const bool acompanhante = !cdsSemReserva->RowValue(linha, cdsSemReserva->FieldByName(QStringLiteral("ACOMP"))->Index()).isNull();
    // The capacity is read from VEICULOS for each passenger and not taken from m_capacidade. A
    // vehicle that is not found counts as capacity 0.
    const auto v = dmConexao->SQLConexao.select(QStringLiteral("select PASSAGEIRO from VEICULOS where COD = ?"),
                                                {edtCodVeiculo->text().trimmed().toLongLong()});
    const int capacidade = v.isEmpty() ? 0 : v.front().value(0).toInt();
    // The patient needs one seat, a companion in ACOMP one more, and a child is taken off again.
    // With capacity 4 and 3 rows on the trip, an adult alone needs 4 and fits, an adult with a
    // companion needs 5 and does not, and a child with a companion needs 4 and fits.
    return capacidade >= cdsResXPac->RecordCount() + 1 + (acompanhante ? 1 : 0) - (crianca ? 1 : 0);
}

// Moves the marked requests to the trip in memory. Each becomes a new RESXPAC row, while its own
// row is set to CONFIRM 2 and kept, so that the next save writes both sides together. If a
// condition at the top fails, nothing has been changed yet.
void TfrmReserva_SEMPassag::btnDireitaClick()
{
    if (listaVazia() || !cdsResXPac->Active()) return;
    // A quick test for the whole run, against the seats recontaListas counted last. Each passenger
    // is tested again by CabemPassageiros.
    if (Label21->text().toInt() == m_capacidade) {
        TFuncaoGeral::Mensagem(S("Número máximo de passageiros atingido."));
        return;
    }
    if (edtNomeVeiculo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um carro."));
        return;
    }
    if (edtCodReserva->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione uma reserva."));
        return;
    }
    if (edtNomeMotorista->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um motorista."));
        return;
    }
    const QDate saida = cdsReserva->FieldByName(QStringLiteral("DATASAIDA"))->AsDate();
    const QDate lista = dataLista();
    // The departure must lie between the list date and m_diasSaida days after it, both ends
    // included. With 15 days and a list date of the 10th, departures from the 10th to the 25th
    // pass. A trip without a date is refused as well.
    if (!saida.isValid() || saida < lista || lista < saida.addDays(-m_diasSaida)) {
        TFuncaoGeral::Mensagem(S("Data da Saída até ") + QString::number(m_diasSaida) + S(" dias a partir da lista de espera"));
        return;
    }
    const qint64 viagem = edtCodReserva->text().trimmed().toLongLong();
    auto indice = [this](const char* c) { return cdsSemReserva->FieldByName(QLatin1String(c))->Index(); };
    const int iConf = indice("CONFIRM"), iAloc = indice("ALOCADO"), iPac = indice("CODPAC");
    const int passIdx = cdsResXPac->FieldByName(QStringLiteral("CODPAC"))->Index();
    // Walks the dataset and not the view, so a marked request that the search text hides is moved
    // too. Rows are changed but not removed in the loop, so the row numbers stay valid.
    for (int r = 0; r < cdsSemReserva->RecordCount(); ++r) {
        if (cdsSemReserva->RowValue(r, iConf).toInt() >= 2 || cdsSemReserva->RowValue(r, iAloc).toString() == QLatin1String("N")) continue;
        const QVariant paciente = cdsSemReserva->RowValue(r, iPac);
        bool jaNaViagem = false;
        // Looks at the passenger rows as they are now, including those appended earlier in this
        // run, so a patient with two marked requests is moved only once.
        for (int p = 0; p < cdsResXPac->RecordCount(); ++p) jaNaViagem |= cdsResXPac->RowValue(p, passIdx).toLongLong() == paciente.toLongLong();
        if (jaNaViagem) {
            TFuncaoGeral::Mensagem(QStringLiteral("Passageiro ") + cdsSemReserva->RowValue(r, indice("PACIENTE_NOME")).toString()
                                   + S(" já alocado."));
            continue;
        }
        if (!CabemPassageiros(r)) {
            TFuncaoGeral::Mensagem(S("Número de passageiros acima do permitido."));
            // Ends the run at the first passenger who does not fit. Later requests are not tried,
            // even if one needs fewer seats, and they keep their mark; those already moved stay on
            // the trip.
            break;
        }
        // req reads the current record and the Edit further down changes it, so the dataset must
        // stand on this row first.
        cdsSemReserva->SetRecNo(r + 1);
        // Taken before Append, when the count equals the next free position: with two passengers,
        // numbered 0 and 1, the new one gets 2.
        const int ordem = cdsResXPac->RecordCount();
        auto req = [this](const char* c) { return cdsSemReserva->FieldByName(QLatin1String(c))->Value(); };
        cdsResXPac->Append();
        cdsResXPac->SetValue(QStringLiteral("CODRES"), viagem);
        cdsResXPac->SetValue(QStringLiteral("CODPAC"), paciente);
        cdsResXPac->SetValue(QStringLiteral("MOTIVO"), req("MOTIVO"));
        cdsResXPac->SetValue(QStringLiteral("ESPECIALIDADE"), req("ESPEC"));
        cdsResXPac->SetValue(QStringLiteral("ACOMPANHANTE"), req("ACOMP"));
        cdsResXPac->SetValue(QStringLiteral("ACOMP_COD"), req("ACOMP_COD"));
        cdsResXPac->SetValue(QStringLiteral("CONFIRMADO"), req("CONFIRM"));
        cdsResXPac->SetValue(QStringLiteral("HORA"), req("HORA"));
        cdsResXPac->SetValue(QStringLiteral("DESTINO_COD"), req("DESTINO_COD"));
        cdsResXPac->SetValue(QStringLiteral("OBS"), req("OBS"));
        cdsResXPac->SetValue(QStringLiteral("OBSERVACOES"), req("OBSPAC"));
        // These joined columns have the same names in both datasets. They are copied so that the
        // new row shows names and ages without a query, and so that ContaOcupantes can count it.
        for (const char* c : {"PACIENTE_NOME", "ESPEC_NOME", "ACOMP_NOME", "DESTINO_NOME", "NOME_RUAS", "NOME_CIDADES", "UF", "IDADEPAC",
                              "IDADEACOMP", "NASC_PACIENTES"})
            cdsResXPac->SetValue(QLatin1String(c), req(c));
        cdsResXPac->SetValue(QStringLiteral("ORDEM"), ordem);
        cdsResXPac->SetValue(QStringLiteral("REMOVER"), QStringLiteral("N"));
        cdsResXPac->Post();
        cdsSemReserva->Edit();
        // From now on the request counts as allocated: the next filtraLista hides it,
        // ContaOcupantes passes over it, and the query leaves it out once it is saved.
        cdsSemReserva->SetValue(QStringLiteral("CONFIRM"), 2);
        cdsSemReserva->SetValue(QStringLiteral("ALOCADO"), QStringLiteral("N"));
        cdsSemReserva->Post();
    }
    filtraLista();
    recontaListas();
    primeiraLinha();
}

// Stop order stays 0..n-1 in the passengers' order.
void TfrmReserva_SEMPassag::renumeraOrdem()
{
    const int iOrdem = cdsResXPac->FieldByName(QStringLiteral("ORDEM"))->Index();
    for (int r = 0; r < cdsResXPac->RecordCount(); ++r) {
        // A row already in place is not edited for nothing. The null test is needed because null
        // converts to 0 and would pass for a correct number in the first row.
        if (cdsResXPac->RowValue(r, iOrdem).toInt() == r && !cdsResXPac->RowValue(r, iOrdem).isNull()) continue;
        cdsResXPac->SetRecNo(r + 1);
        cdsResXPac->Edit();
        cdsResXPac->SetValue(QStringLiteral("ORDEM"), r);
        cdsResXPac->Post();
    }
}

// Each passenger marked in Rem returns to the waiting list as a new request with a new COD, and
// the trip's row is deleted. Both changes stay pending until a save, so refusing it in
// ConfirmaAlteracoes leaves the stored trip as it was.
void TfrmReserva_SEMPassag::btnEsquerdaClick()
{
    if (!cdsResXPac->Active() || cdsResXPac->IsEmpty()) return;
    // The question concerns the list date and not the departure, because the list date is what the
    // returned requests will carry.
    if (TFuncaoGeral::FimDeSemana(dataLista())
        && Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), S("A Data selecionada é no final de semana. Deseja continuar?"),
                            mbYes | mbNo)
               != mbYes)
        return;
    const int iRem = cdsResXPac->FieldByName(QStringLiteral("REMOVER"))->Index();
    // Goes from the last row to the first, so deleting a row does not shift the ones still to be
    // visited.
    for (int r = cdsResXPac->RecordCount() - 1; r >= 0; --r) {
        if (cdsResXPac->RowValue(r, iRem).toString() != QLatin1String("S")) continue;
        cdsResXPac->SetRecNo(r + 1);
        auto pas = [this](const char* c) { return cdsResXPac->FieldByName(QLatin1String(c))->Value(); };
        cdsSemReserva->Append();
        cdsSemReserva->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("SEMRESERVA"), true));
        cdsSemReserva->SetValue(QStringLiteral("CODPAC"), pas("CODPAC"));
        cdsSemReserva->SetValue(QStringLiteral("MOTIVO"), pas("MOTIVO"));
        cdsSemReserva->SetValue(QStringLiteral("ESPEC"), pas("ESPECIALIDADE"));
        cdsSemReserva->SetValue(QStringLiteral("ACOMP"), pas("ACOMPANHANTE"));
        cdsSemReserva->SetValue(QStringLiteral("ACOMP_COD"), pas("ACOMP_COD"));
        // The passenger comes back confirmed or not, as recorded on the trip; a null counts as
        // unconfirmed.
        cdsSemReserva->SetValue(QStringLiteral("CONFIRM"), pas("CONFIRMADO").isNull() ? QVariant(0) : pas("CONFIRMADO"));
        cdsSemReserva->SetValue(QStringLiteral("HORA"), pas("HORA"));
        cdsSemReserva->SetValue(QStringLiteral("DESTINO_COD"), pas("DESTINO_COD"));
        cdsSemReserva->SetValue(QStringLiteral("OBS"), pas("OBS"));
        cdsSemReserva->SetValue(QStringLiteral("OBSPAC"), pas("OBSERVACOES"));
        cdsSemReserva->SetValue(QStringLiteral("DATA"), dataLista());
        for (const char* c : {"PACIENTE_NOME", "ESPEC_NOME", "ACOMP_NOME", "DESTINO_NOME", "NOME_RUAS", "NOME_CIDADES", "UF", "IDADEPAC",
                              "IDADEACOMP", "NASC_PACIENTES"})
            cdsSemReserva->SetValue(QLatin1String(c), pas(c));
        cdsSemReserva->SetValue(QStringLiteral("ALOCADO"), QStringLiteral("N"));
        cdsSemReserva->Post();
        // Deleted only after all its values are copied, since pas reads the current record.
        cdsResXPac->Delete();
    }
    // Removal leaves gaps: stops 0, 1, 2, 3 without the second passenger are 0, 2, 3 and become 0,
    // 1, 2 here.
    renumeraOrdem();
    filtraLista();
    recontaListas();
    primeiraLinha();
    cdsResXPac->First();
}

// Moves the current passenger by swapping ORDEM with the neighbour and sorting again. With ORDEM
// 2, moving up gives this row 1 and the row above it 2. At either end of the list nothing happens.
void TfrmReserva_SEMPassag::btnUpClick(QObject* Sender)
{
    if (!cdsResXPac->Active() || cdsResXPac->IsEmpty()) return;
    const int passo = Sender == btnDown ? 1 : -1;
    const int atual = cdsResXPac->RecNo() - 1;
    const int vizinho = atual + passo;
    if (vizinho < 0 || vizinho > cdsResXPac->RecordCount() - 1) return;
    const int o = cdsResXPac->FieldByName(QStringLiteral("ORDEM"))->AsInteger();
    const int novo = o + passo;
    // The stored number is checked apart from the row's position, because ORDEM as read from the
    // database need not run from 0 without gaps.
    if (novo < 0 || novo > cdsResXPac->RecordCount() - 1) return;
    // Remembered because after the sort the record number belongs to another passenger. The
    // patient's code finds the moved one again.
    const QVariant paciente = cdsResXPac->FieldByName(QStringLiteral("CODPAC"))->Value();
    cdsResXPac->Edit();
    cdsResXPac->SetValue(QStringLiteral("ORDEM"), novo);
    cdsResXPac->Post();
    // vizinho counts from 0 and RecNo from 1.
    cdsResXPac->SetRecNo(vizinho + 1);
    cdsResXPac->Edit();
    cdsResXPac->SetValue(QStringLiteral("ORDEM"), o);
    cdsResXPac->Post();
    cdsResXPac->SortBy(QStringLiteral("ORDEM"));
    cdsResXPac->Locate(QStringLiteral("CODPAC"), paciente);
    const int coluna = dbgResXPac->currentIndex().isValid() ? dbgResXPac->currentIndex().column() : 1;
    // The selection follows the moved passenger, so repeated clicks on an arrow keep moving the
    // same one.
    dbgResXPac->setCurrentIndex(m_modeloPassag->index(cdsResXPac->RecNo() - 1, coluna));
}

// ------------------------------------------------------------ saving and closing

bool TfrmReserva_SEMPassag::gravaListas(QString& erro)
{
    erro.clear();
    // Reset for each save, so that a conflict met earlier does not decide the message for this
    // one.
    m_concorrencia = false;
    QList<TClientDataSet*> listas;
    for (TClientDataSet* ds : {cdsResXPac, cdsSemReserva}) {
        if (!ds->Active()) continue;
        // Ends an edit still open before the changes are counted; otherwise its values could be
        // left out of the save.
        ds->CheckBrowseMode();
        if (ds->ChangeCount() > 0) listas << ds;
    }
    // Nothing pending counts as success, and no transaction is opened for it.
    if (listas.isEmpty()) return true;
    try {
        // Both lists go through one transaction, so a passenger cannot be stored on the trip while
        // the request still waits, or the other way round. An error in either list means the
        // commit is not reached.
        auto tr = cdsSemReserva->Connection()->startTransaction();
        TPendingApply aplicacao;
        aplicacao.Apply(*tr, listas);
        tr->commit();
        // The lists give up their pending changes only after the database has committed. If an
        // earlier step throws, they are still pending and can be saved again.
        aplicacao.Commit();
    } catch (const DbError& e) {
        erro = e.message();
        return false;
    }
    return true;
}

// Returns nothing to its caller, so ConfirmaAlteracoes finds out about a failure from the change
// counts that remain. The success message appears only when gravaListas returned true.
void TfrmReserva_SEMPassag::btnGravaClick()
{
    QString erro;
    if (!gravaListas(erro)) {
        TFuncaoGeral::Mensagem(m_concorrencia ? kConcorrencia : kErroGravar);
        return;
    }
    filtraLista();
    recontaListas();
    TFuncaoGeral::Mensagem(QStringLiteral("Reserva de Passageiros gravada."));
}

// Settles pending changes before something replaces them: yes saves both lists, no drops the
// changes in both. A failed save leaves by Abort, so a caller must either catch EAbort or accept
// being stopped by it.
void TfrmReserva_SEMPassag::ConfirmaAlteracoes()
{
    if (!cdsResXPac->Active()) abrePassageiros();
    // An edit still open is ended first, so that it is counted in the test for pending changes.
    for (TClientDataSet* ds : {cdsResXPac, cdsSemReserva})
        if (ds->Active()) ds->CheckBrowseMode();
    const bool pendente = cdsResXPac->ChangeCount() > 0 || (cdsSemReserva->Active() && cdsSemReserva->ChangeCount() > 0);
    if (!pendente) return;
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("A reserva foi alterada. Deseja salvar?"), mbYes | mbNo)
        == mbYes) {
        btnGravaClick();
        // A save that failed keeps both lists pending: nothing goes on
        // without them, so nothing is half-kept either.
        if (cdsResXPac->ChangeCount() > 0 || cdsSemReserva->ChangeCount() > 0) Abort();
        return;
    }
    for (TClientDataSet* ds : {cdsResXPac, cdsSemReserva}) {
        if (!ds->Active()) continue;
        ds->CancelUpdates();
    }
    // btnUpClick may have sorted the rows by numbers that are now cancelled, so they are put back
    // in the order of the restored ORDEM.
    cdsResXPac->SortBy(QStringLiteral("ORDEM"));
    filtraLista();
    recontaListas();
}

// When it asks, the result is true even if the user refuses to save, because the changes are then
// dropped and nothing is pending; a failed save leaves by EAbort and not by false. Without asking
// it saves silently, and only the result tells whether that worked.
bool TfrmReserva_SEMPassag::SalvaPendencias(bool Pergunta)
{
    if (Pergunta) {
        ConfirmaAlteracoes();
        return true;
    }
    QString erro;
    return gravaListas(erro);
}

void TfrmReserva_SEMPassag::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    Action = caFree;
    // The entry counts as begun when a patient, an identity, a reason, a destination or a valid
    // time is filled in. A typed code that found no patient does not count by itself.
    const bool vazio = edt_paciente->text().trimmed().isEmpty() && edt_id->text().trimmed().isEmpty() && cboxMotivo->currentIndex() < 0
                       && edtNomDestino->text().trimmed().isEmpty() && QTime::fromString(msk_hora->text(), QStringLiteral("HH:mm")).isNull();
    try {
        if (!vazio
            && Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Salvar este registro ?"), mbYes | mbNo) == mbYes)
            incluiSolicitacao();
        // Comes after the offer to add the open entry, so whatever is still pending in the lists,
        // including a request taken out by double click and not added again, is asked about last.
        ConfirmaAlteracoes();
    } catch (const EAbort&) {
    }
}

void TfrmReserva_SEMPassag::btnFecharClick() { fechaJanela(); }

// F4 is "Gravar (F4)": both lists.
void TfrmReserva_SEMPassag::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F4) {
        // A key set to 0 counts as handled, so F4 has no second effect elsewhere.
        Key = 0;
        // The focus moves to the button before the click, so the field being edited loses it and
        // its exit handler runs ahead of the save.
        btnGrava->setFocus(Qt::OtherFocusReason);
        btnGrava->click();
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}
