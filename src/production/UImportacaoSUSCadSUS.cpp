// The CadSUS citizens, SUS cards and CNES professionals of "Importação de
// dados SUS". The outside database is only read; every value it gives
// reaches our database as a bound parameter. A citizen (his patient row, the
// neighbourhood and street created for him, his documents and card) is
// written in one transaction, retried whole under the next free code when
// another workstation took the proposed one meanwhile.
#include "UImportacaoSUS.h"

#include "Abort.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UErroBanco.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSet>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Null becomes empty text, so the isEmpty() tests further down treat a null column and an empty
// one alike.
QString texto(const DbStatement& s, int coluna)
{
    const QVariant v = s.value(coluna);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Reduces a date or timestamp to a plain date, and anything unusable to a null variant.
// AtualizaCartaoSUS compares birth dates from two databases, and a time part on one side would
// make equal days differ.
QVariant comoData(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? QVariant(d) : QVariant();
}

// A code column of ours is a number: a blank or non-numeric text is stored as null.
QVariant numero(const QString& t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

// Sets a column's value, replacing the one already in the list or appending a new pair. Each name
// must stay unique because the list becomes the column list of an insert or update, where Firebird
// refuses a repeated column. The comparison is case sensitive, so callers must spell a column the
// same way everywhere.
void poe(QVector<QPair<QString, QVariant>>& colunas, const QString& coluna, const QVariant& valor)
{
    for (auto& c : colunas)
        if (c.first == coluna) {
            c.second = valor;
            return;
        }
    colunas.append({coluna, valor});
}

int indice(const QVector<QPair<QString, QVariant>>& colunas, const QString& coluna)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].first == coluna) return i;
    return -1;
}

// Code recorded as the author of the rows written here; 0 when dmGeral does not exist.
qint64 usuario() { return dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0; }

// True when the code is stored in the table (a unique refusal of an insert
// under that code was another workstation's row, not another constraint).
bool chaveGravada(DbConnection& c, const QString& tabela, const QString& campo, const QVariant& codigo)
{
    // Asks through the connection, not through the transaction whose insert failed. If the
    // question itself fails the answer is false, so the caller reports the first error instead of
    // trying another code.
    try {
        return c.selectValue(QStringLiteral("select 1 from ") + tabela + QStringLiteral(" where ") + campo
                                 + QStringLiteral(" = ?"),
                             {codigo})
            .isValid();
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

// One row of the CadSUS query, with nulls already turned into empty text. The birth date stays as
// the driver gave it and goes through comoData when it is written.
struct TfrmImportacaoSUS::TCidadao {
    QString usuario, nome, mae, pai, escolaridade, estadoCivil, raca, frequentaEscola, sexo, municipio;
    QVariant nascimento;
};

// The flag existe tells a citizen without an address row from one whose address has empty fields;
// defineBairro and AtualizaDadosGerais depend on that difference.
struct TfrmImportacaoSUS::TEndereco {
    bool existe = false;
    QString bairro, municipio, logradouro, numero, complemento, cep;
};

// The statements a CadSUS run reads with, prepared once: on the outside
// database in its read-only transaction, on ours in a read-only read
// committed transaction that sees each citizen once he is committed.
struct TfrmImportacaoSUS::TLeituraCadSUS {
    // The transactions are declared before the statements built on them. C++ destroys members in
    // reverse order, so the statements go first and do not outlive their transaction.
    std::unique_ptr<DbTransaction> base, nosso;
    std::unique_ptr<DbStatement> endereco, pis, cartao, documentos;
    std::unique_ptr<DbStatement> porUsuario, porNomeMae, bairro, rua;
    // Created by the citizen being written.
    QString bairroNovo, ruaNova;

    TLeituraCadSUS(DbConnection& externa, DbConnection& principal)
    {
        base = externa.startReadTransaction();
        // The newest dt_operacao comes first, so the single row that leEndereco fetches is the
        // latest address. The inner joins drop an address whose municipality is not in
        // tb_ms_municipio.
        endereco = std::make_unique<DbStatement>(
            *base, QStringLiteral("select e.no_bairro, e.co_municipio, m.nu_dv_municipio, e.no_logradouro, e.nu_logradouro, "
                                  "e.no_compl_logradouro, e.co_cep from rl_ms_usuario_endereco ue "
                                  " inner join tb_ms_endereco e on e.co_endereco = ue.co_endereco "
                                  " inner join tb_ms_municipio m on m.co_municipio = e.co_municipio "
                                  "where ue.co_usuario = ?  order by ue.dt_operacao desc"));
        pis = std::make_unique<DbStatement>(
            *base, QStringLiteral("select co_numero_pis from tb_ms_usuario_pis_elos where co_usuario = ?"));
        cartao = std::make_unique<DbStatement>(
            *base, QStringLiteral("select co_numero_cartao from tb_ms_usuario_cns_elos where co_usuario = ?"));
        documentos = std::make_unique<DbStatement>(
            *base, QStringLiteral("select co_tipo_documento, nu_documento, nu_documento_compl, dt_emissao, co_orgao_emissor, "
                                  "sg_uf, nu_zona_eleitoral, nu_secao_eleitoral, no_cartorio, NU_TERMO, nu_folha, nu_livro, "
                                  "NU_TERMO_NOVACERT, nu_dv_novacert, nu_folha_novacert, nu_livro_novacert "
                                  "from rl_ms_usuario_documentos where co_usuario = ?"));
        nosso = principal.startReadTransaction();
        // Ordering by code with "first 1" makes the choice repeatable: when several patients
        // match, the lowest code is taken. The same holds for the three lookups below.
        porUsuario = std::make_unique<DbStatement>(
            *nosso, QStringLiteral("Select first 1 codi_pacientes, nome_pacientes from pacientes where id_usuario = ? "
                                   "order by codi_pacientes"));
        porNomeMae = std::make_unique<DbStatement>(
            *nosso, QStringLiteral("Select first 1 codi_pacientes, nome_pacientes from pacientes "
                                   "where nome_pacientes = ? and NMAE_PACIENTES = ? order by codi_pacientes"));
        bairro = std::make_unique<DbStatement>(
            *nosso, QStringLiteral("select first 1 codi_bairros from bairros where nome_bairros = ? order by codi_bairros"));
        rua = std::make_unique<DbStatement>(
            *nosso, QStringLiteral("select first 1 codi_ruas from ruas where nome_ruas = ? order by codi_ruas"));
    }

    // First row of a statement for one value; false when none.
    static bool primeira(DbStatement& s, const QVariantList& valores)
    {
        // Closing first lets the prepared statement be run again even if an earlier use left its
        // cursor open. On success the cursor stays on the row, so the caller must copy the values
        // it needs and then close it.
        s.closeCursor();
        s.bindAll(valores);
        s.open();
        return s.fetch();
    }

    TEndereco leEndereco(const QString& usuario)
    {
        TEndereco e;
        if (primeira(*endereco, {usuario})) {
            e.existe = true;
            e.bairro = texto(*endereco, 0);
            // The code and its check digit are joined as text, "123456" and "7" giving "1234567".
            // importaCidades builds the codes in cidades the same way, so both sides name a city
            // alike.
            e.municipio = texto(*endereco, 1) + texto(*endereco, 2);
            e.logradouro = texto(*endereco, 3);
            e.numero = texto(*endereco, 4);
            e.complemento = texto(*endereco, 5);
            e.cep = texto(*endereco, 6);
        }
        endereco->closeCursor();
        return e;
    }
};

// Only the first character is tested, after trimming: " 3 " gives "3", while "03", empty text or a
// letter gives null.
QVariant TfrmImportacaoSUS::RacaCadSUS(const QString& raca)
{
    const QString r = raca.trimmed();
    if (r.isEmpty() || r[0] < QLatin1Char('1') || r[0] > QLatin1Char('5')) return QVariant();
    return r;
}

// Maps one CadSUS document to the patient columns it fills. A column left out keeps its stored
// value when a patient is updated, while one listed with empty text overwrites it, so adding a
// column to a case has an effect even where the document has no value for it. A type that is not a
// number converts to 0 and, like an unlisted type, gives an empty list.
QVector<QPair<QString, QVariant>> TfrmImportacaoSUS::ColunasDocumento(const TDocumentoCadSUS& d)
{
    QVector<QPair<QString, QVariant>> c;
    const QVariant emissao = comoData(d.emissao);
    switch (d.tipo.trimmed().toInt()) {
    case 2:
        c = {{QStringLiteral("CPF"), d.numero}};
        break;
    case 3:
        c = {{QStringLiteral("RGID_DATAEMISSAO"), emissao},      {QStringLiteral("TITULO_NUMERO"), d.numero},
             {QStringLiteral("ZONA_TITULO"), d.zona},             {QStringLiteral("SECAO_TITULO"), d.secao},
             {QStringLiteral("RGIDCOMP_PACIENTES"), d.complemento}, {QStringLiteral("RGID_UEFE"), d.uf}};
        break;
    case 4:
        c = {{QStringLiteral("RGID_DATAEMISSAO"), emissao}, {QStringLiteral("RGID_UEFE"), d.uf}};
        break;
    case 10:
    case 41:
    case 42:
    case 81:
        c = {{QStringLiteral("RGID_ORGAOEMISSOR"), d.orgaoEmissor},
             {QStringLiteral("RGID_DATAEMISSAO"), emissao},
             {QStringLiteral("RGID_PACIENTES"), d.numero},
             {QStringLiteral("RGID_UEFE"), d.uf}};
        // Types 10 and 41 leave the complement out, so they do not overwrite one that is already
        // stored or that came from another document.
        if (d.tipo.trimmed().toInt() == 42 || d.tipo.trimmed().toInt() == 81)
            c.append({QStringLiteral("RGIDCOMP_PACIENTES"), d.complemento});
        break;
    case 91:
    case 92:
    case 93:
        c = {{QStringLiteral("CARTORIO_CERTIDAO"), d.cartorio},     {QStringLiteral("DATAEMISSAO_CERTIDAO"), emissao},
             {QStringLiteral("RGID_PACIENTES"), d.numero},           {QStringLiteral("RGIDCOMP_PACIENTES"), d.complemento},
             {QStringLiteral("RGID_UEFE"), d.uf},                    {QStringLiteral("TIPO_CERTIDAO"), d.tipo.trimmed()}};
        // The new-format certificate number, when present, wins over the old term.
        if (!d.termoNovo.isEmpty()) {
            // Number and check digits are joined with a hyphen, "123" and "45" giving "123-45".
            // Sheet and book come from the same set of fields as the number, so the old and new
            // formats are not mixed. With neither number present, these three columns are left
            // out.
            c.append({QStringLiteral("CERTIDAO"), d.termoNovo + QLatin1Char('-') + d.dvNovo});
            c.append({QStringLiteral("FOLHATERMO_CARTORIO"), d.folhaNovo});
            c.append({QStringLiteral("LIVRO_CARTORIO"), d.livroNovo});
        } else if (!d.termo.isEmpty()) {
            c.append({QStringLiteral("CERTIDAO"), d.termo});
            c.append({QStringLiteral("FOLHATERMO_CARTORIO"), d.folha});
            c.append({QStringLiteral("LIVRO_CARTORIO"), d.livro});
        }
        break;
    default:
        break;
    }
    return c;
}

// The clerk is told the stage, what went wrong in words of the system and
// the citizen; the statement and the engine's text went to the error log.
void TfrmImportacaoSUS::falhaCadSUS(const QString& etapa, const QString& erro, int linha, const QString& nome)
{
    TFuncaoGeral::Mensagem(etapa + QStringLiteral(". Erro no processamento dos dados: ") + crlf + erro + crlf
                           + QStringLiteral(" Paciente: ") + QString::number(linha) + QStringLiteral(" - ") + nome);
}

// Adds to cidades the municipalities of dmConexao's state that it lacks; a city already there is
// not changed. ImportaCadSUS calls it before writing any citizen and stops when it returns false,
// which happens at the first failure, after the message.
bool TfrmImportacaoSUS::importaCidades()
{
    const QString uf = dmConexao ? dmConexao->PrefeituraUF : QString();
    // The known codes are loaded once and compared as numbers, which spares a query per
    // municipality and makes leading zeros irrelevant.
    QSet<qint64> cidades;
    for (const QVariantList& r : Conexao()->select(QStringLiteral("select codi_cidades from cidades")))
        cidades.insert(r[0].toLongLong());
    QVector<QVariantList> municipios;
    {
        auto tr = m_base->startReadTransaction();
        municipios = tr->select(QStringLiteral("select co_municipio||nu_dv_municipio as cod_municipio,ds_municipio "
                                               "from tb_ms_municipio where sg_uf=? order by ds_municipio"),
                                {uf});
        tr->commit();
    }
    const QString insercao =
        QStringLiteral("insert into cidades (codi_cidades, nome_cidades, sigla_uefe, usu) values (?, ?, ?, ?)");
    for (const QVariantList& m : municipios) {
        const QVariant codigo = numero(m[0].toString());
        if (codigo.isValid() && cidades.contains(codigo.toLongLong())) continue;
        try {
            // Thrown inside the try so that an unusable code takes the same path as a refused
            // insert: message, then the end of the import.
            if (!codigo.isValid())
                throw DbError(QStringLiteral("Código de município inválido: [") + m[0].toString() + QLatin1Char(']'));
            TFuncaoConfig::ExecutaIsolado(*Conexao(), insercao, {codigo, m[1].toString(), uf, usuario()});
            // Remembering the new code makes a second row with the same code be skipped instead of
            // inserted again.
            cidades.insert(codigo.toLongLong());
        } catch (const DbError& e) {
            falhaCadSUS(QStringLiteral("Cidades"),
                        ErroBanco::Mensagem(e, windowTitle() + QStringLiteral(" - Cidades: ") + insercao), 0, QString());
            return false;
        }
    }
    return true;
}

// Has three outcomes: 0 when there is no address or its neighbourhood is blank, the code of an
// existing neighbourhood with exactly this name, or null with l.bairroNovo set. In the last case
// the null is a placeholder that gravaCidadao replaces once the row is inserted.
QVariant TfrmImportacaoSUS::defineBairro(TLeituraCadSUS& l, const TEndereco& e)
{
    if (!e.existe || e.bairro.trimmed().isEmpty()) return qint64(0);
    if (TLeituraCadSUS::primeira(*l.bairro, {e.bairro})) {
        const QVariant codigo = l.bairro->value(0);
        l.bairro->closeCursor();
        return codigo;
    }
    l.bairro->closeCursor();
    // Created with the citizen, under the code the transaction gives it.
    l.bairroNovo = e.bairro;
    return QVariant();
}

// Works like defineBairro, but a blank street also gives null. Null alone therefore does not mean
// that a street is to be created; the caller has to look at l.ruaNova.
QVariant TfrmImportacaoSUS::DefineRua(TLeituraCadSUS& l, const QString& rua)
{
    if (rua.trimmed().isEmpty()) return QVariant();
    if (TLeituraCadSUS::primeira(*l.rua, {rua})) {
        const QVariant codigo = l.rua->value(0);
        l.rua->closeCursor();
        return codigo;
    }
    l.rua->closeCursor();
    l.ruaNova = rua;
    return QVariant();
}

// Collects the columns for updating a patient who already exists. Name, birth date and parents are
// not among them, so the import leaves those as stored. Without an address row the neighbourhood
// becomes 0 and the city, postal code, number and complement are written empty, while the street
// column is left out.
void TfrmImportacaoSUS::AtualizaDadosGerais(TLeituraCadSUS& l, const TCidadao& c, const TEndereco& e,
                                            QVector<QPair<QString, QVariant>>& colunas)
{
    poe(colunas, QStringLiteral("CODI_BAIRROS"), defineBairro(l, e));
    poe(colunas, QStringLiteral("CODI_CIDADES"), e.existe ? e.municipio : QString());
    if (e.existe) {
        const QVariant rua = DefineRua(l, e.logradouro);
        // A street still to be created is entered with a null value so that gravaCidadao finds a
        // place for its code. A blank street adds no column, and the stored one stays.
        if (rua.isValid() || !l.ruaNova.isEmpty()) poe(colunas, QStringLiteral("CODI_RUAS"), rua);
    }
    poe(colunas, QStringLiteral("CEPE_PACIENTES"), e.cep);
    poe(colunas, QStringLiteral("NUME_PACIENTES"), e.numero);
    poe(colunas, QStringLiteral("COMP_PACIENTES"), e.complemento);
    poe(colunas, QStringLiteral("SEXO_PACIENTES"), c.sexo);
    poe(colunas, QStringLiteral("FREQUENTAESCOLA"), c.frequentaEscola);
    poe(colunas, QStringLiteral("ECIVIL"), numero(c.estadoCivil));
    poe(colunas, QStringLiteral("ESCOLAR_COD"), numero(c.escolaridade));
    poe(colunas, QStringLiteral("ID_USUARIO"), c.usuario.left(57));
    poe(colunas, QStringLiteral("RACA"), RacaCadSUS(c.raca));
}

// Adds PIS, card and document columns to a list that already holds the general ones, replacing
// values under the same name. The card number is also handed back, because gravaCidadao checks its
// length after saving.
void TfrmImportacaoSUS::AtualizaDocumentos(TLeituraCadSUS& l, const TCidadao& c,
                                           QVector<QPair<QString, QVariant>>& colunas, QString& cartao)
{
    // The column is added only if CadSUS has a row, so a missing PIS does not erase the one stored
    // here. The card below follows the same rule.
    if (TLeituraCadSUS::primeira(*l.pis, {c.usuario})) poe(colunas, QStringLiteral("PIS"), texto(*l.pis, 0));
    l.pis->closeCursor();
    if (TLeituraCadSUS::primeira(*l.cartao, {c.usuario})) {
        cartao = texto(*l.cartao, 0);
        poe(colunas, QStringLiteral("NSUS"), cartao);
    }
    l.cartao->closeCursor();
    DbStatement& d = *l.documentos;
    d.closeCursor();
    d.bindAll({c.usuario});
    d.open();
    while (d.fetch()) {
        TDocumentoCadSUS doc;
        doc.tipo = texto(d, 0);
        doc.numero = texto(d, 1);
        doc.complemento = texto(d, 2);
        doc.emissao = d.value(3);
        doc.orgaoEmissor = texto(d, 4);
        doc.uf = texto(d, 5);
        doc.zona = texto(d, 6);
        doc.secao = texto(d, 7);
        doc.cartorio = texto(d, 8);
        doc.termo = texto(d, 9);
        doc.folha = texto(d, 10);
        doc.livro = texto(d, 11);
        doc.termoNovo = texto(d, 12);
        doc.dvNovo = texto(d, 13);
        doc.folhaNovo = texto(d, 14);
        doc.livroNovo = texto(d, 15);
        // Several documents may fill the same column, such as RGID_UEFE; poe keeps the value of
        // the one fetched last.
        for (const auto& col : ColunasDocumento(doc)) poe(colunas, col.first, col.second);
    }
    d.closeCursor();
}

// Writes one citizen: reads his outside data, builds the column list and its statement, then runs
// a transaction that may be repeated under other codes. With novo false, paciente names the row to
// update; with novo true it is not used. False means that the failure has already been shown, and
// ImportaCadSUS then ends the run.
bool TfrmImportacaoSUS::gravaCidadao(TLeituraCadSUS& l, const TCidadao& c, qint64 paciente, bool novo, int linha)
{
    // The reading object is shared by the whole run, so a name left from the previous citizen
    // would create a neighbourhood or street for this one.
    l.bairroNovo.clear();
    l.ruaNova.clear();
    const TEndereco e = l.leEndereco(c.usuario);
    QVector<QPair<QString, QVariant>> colunas;
    if (novo) {
        // This null is a placeholder: the code is filled in at each attempt, because a retry may
        // change it.
        colunas = {{QStringLiteral("CODI_PACIENTES"), QVariant()},
                   {QStringLiteral("NOME_PACIENTES"), c.nome},
                   {QStringLiteral("NASC_PACIENTES"), comoData(c.nascimento)},
                   {QStringLiteral("NPAI_PACIENTES"), c.pai},
                   {QStringLiteral("NMAE_PACIENTES"), c.mae},
                   {QStringLiteral("CODI_CIDADES"), c.municipio},
                   {QStringLiteral("UF"), dmConexao ? dmConexao->PrefeituraUF : QString()},
                   {QStringLiteral("CODI_BAIRROS"), defineBairro(l, e)},
                   {QStringLiteral("CODI_RUAS"), e.existe ? DefineRua(l, e.logradouro) : QVariant()},
                   {QStringLiteral("CEPE_PACIENTES"), e.cep},
                   {QStringLiteral("NUME_PACIENTES"), e.numero},
                   {QStringLiteral("COMP_PACIENTES"), e.complemento},
                   {QStringLiteral("SEXO_PACIENTES"), c.sexo},
                   {QStringLiteral("FREQUENTAESCOLA"), c.frequentaEscola},
                   {QStringLiteral("ECIVIL"), qint64(0)},
                   {QStringLiteral("ESCOLAR_COD"), numero(c.escolaridade)},
                   {QStringLiteral("RACA"), RacaCadSUS(c.raca)},
                   {QStringLiteral("ID_USUARIO"), c.usuario},
                   {QStringLiteral("CODI_PAIS"), qint64(1)}};
    } else {
        AtualizaDadosGerais(l, c, e, colunas);
    }
    QString cartao;
    AtualizaDocumentos(l, c, colunas, cartao);

    // Taken after the last column has been added, so the positions stay valid. colPaciente is -1
    // on an update and is used only for a new patient. colRua can be -1 too, but not when
    // l.ruaNova is set, since the column is then in the list.
    const int colPaciente = indice(colunas, QStringLiteral("CODI_PACIENTES"));
    const int colBairro = indice(colunas, QStringLiteral("CODI_BAIRROS"));
    const int colRua = indice(colunas, QStringLiteral("CODI_RUAS"));
    QString sql;
    if (novo) {
        QStringList nomes, marcas;
        for (const auto& col : colunas) nomes << col.first, marcas << QStringLiteral("?");
        sql = QStringLiteral("insert into pacientes (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") values (")
            + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        QStringList atribuicoes;
        for (const auto& col : colunas) atribuicoes << col.first + QStringLiteral(" = ?");
        // This last placeholder takes the patient's code, which the transaction appends after the
        // column values.
        sql = QStringLiteral("update pacientes set ") + atribuicoes.join(QStringLiteral(", "))
            + QStringLiteral(" where codi_pacientes = ?");
    }
    // The proposed code is put in the key dataset because both the transaction and
    // AplicaComChaveLivre work from there. No neighbourhood code is used up when there is none to
    // create.
    if (!l.bairroNovo.isEmpty()) {
        cdsChaveBairro->Edit();
        cdsChaveBairro->SetValue(QStringLiteral("CODI_BAIRROS"), m_proxBairro);
        cdsChaveBairro->Post();
    }
    if (novo) {
        cdsChavePaciente->Edit();
        cdsChavePaciente->SetValue(QStringLiteral("CODI_PACIENTES"), m_proxPaciente);
        cdsChavePaciente->Post();
    }

    const QString etapa = novo ? QStringLiteral("Paciente Novo") : QStringLiteral("Atualiza Dados Gerais");
    const QString insBairro = QStringLiteral("insert into bairros (codi_bairros, nome_bairros, usu) values (?, ?, ?)");
    const QString insRua =
        QStringLiteral("insert into ruas (codi_ruas, nome_ruas, usu, dtalt) values (?, ?, ?, current_timestamp)");
    QString falhaEtapa, falhaErro;
    DbConnection& c0 = *Conexao();
    // One complete attempt, returning 0 after the commit and 1 otherwise. A code taken by someone
    // else sets a conflict flag and leaves falhaErro empty; another database error fills
    // falhaErro. That is how the code after the attempts tells the two apart.
    const auto transacao = [&]() -> int {
        falhaErro.clear();
        QString comando;
        QString tabelaChave;
        QVariant chave;
        auto tr = c0.startTransaction();
        try {
            if (!l.bairroNovo.isEmpty()) {
                comando = insBairro;
                tabelaChave = QStringLiteral("BAIRROS");
                // Read from the dataset at each attempt, not from m_proxBairro captured earlier,
                // so that a retry uses its new code. The same value then goes into the patient's
                // column, keeping the two rows linked.
                chave = cdsChaveBairro->Value(QStringLiteral("CODI_BAIRROS"));
                tr->execute(comando, {chave, l.bairroNovo, usuario()});
                colunas[colBairro].second = chave;
            }
            // Cleared so that a unique violation on the street insert is not mistaken for a
            // conflict over the neighbourhood's code.
            tabelaChave.clear();
            if (!l.ruaNova.isEmpty()) {
                // A street takes the street register's generator; a code already used is skipped.
                comando = insRua;
                // Up to ten codes are tried; the tenth unique violation is thrown on. Firebird
                // undoes just the failed statement, so a neighbourhood inserted above is still in
                // the transaction, and generator values are not given back by a rollback, so each
                // turn gets a new one.
                for (int tentativa = 1;; ++tentativa) {
                    const qint64 codigo = tr->nextGeneratorValue(QStringLiteral("GEN_RUAS"));
                    try {
                        tr->execute(comando, {codigo, l.ruaNova, usuario()});
                        colunas[colRua].second = codigo;
                        break;
                    } catch (const DbError& e) {
                        if (!e.isUniqueViolation() || tentativa >= 10) throw;
                    }
                }
            }
            comando = sql;
            QVariantList valores;
            if (novo) {
                tabelaChave = QStringLiteral("PACIENTES");
                chave = cdsChavePaciente->Value(QStringLiteral("CODI_PACIENTES"));
                colunas[colPaciente].second = chave;
            }
            // The values follow the order of colunas, from which the statement's column names were
            // built. They are gathered here, after the new codes have been filled in.
            for (const auto& col : colunas) valores << col.second;
            if (!novo) valores << paciente;
            tr->execute(comando, valores);
            tr->commit();
            return 0;
        } catch (const DbError& e) {
            // The rollback must come before chaveGravada. With this attempt's own rows gone, a
            // code found in the table belongs to another transaction; if it is not found, a
            // different unique constraint was broken and a new code would not help.
            tr->rollback();
            if (e.isUniqueViolation() && tabelaChave == QLatin1String("BAIRROS")
                && chaveGravada(c0, tabelaChave, QStringLiteral("CODI_BAIRROS"), chave)) {
                m_conflitoBairro = true;
                return 1;
            }
            if (e.isUniqueViolation() && tabelaChave == QLatin1String("PACIENTES")
                && chaveGravada(c0, tabelaChave, QStringLiteral("CODI_PACIENTES"), chave)) {
                m_conflitoPaciente = true;
                return 1;
            }
            // comando holds the last statement tried, so it gives the stage to report. A street
            // that fails is reported under the patient's stage.
            falhaEtapa = comando == insBairro ? QStringLiteral("Bairros") : etapa;
            falhaErro = ErroBanco::Mensagem(e, windowTitle() + QStringLiteral(" - ") + falhaEtapa + QStringLiteral(" (")
                                                   + c.nome + QStringLiteral("): ") + comando);
            return 1;
        }
    };
    std::function<int()> aplica = transacao;
    if (novo) {
        // The current function is copied before aplica is replaced. Capturing aplica by reference
        // would make the new function call itself without end.
        const std::function<int()> interna = aplica;
        aplica = [this, interna] {
            return AplicaComChaveLivre(
                       cdsChavePaciente, QStringLiteral("CODI_PACIENTES"), m_conflitoPaciente, interna,
                       [this] {
                           // The assignment also stores the fresh code in the member, so the run's
                           // next proposal and the retried code stay in step.
                           return m_proxPaciente = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("PACIENTES"),
                                                                                     QStringLiteral("CODI_PACIENTES"));
                       })
                ? 0
                : 1;
        };
    }
    // The neighbourhood's layer goes around the patient's, so trying another neighbourhood code
    // runs the whole inner part again, patient included. Both rows are written by the same
    // transaction, and a conflict on either undoes both.
    if (!l.bairroNovo.isEmpty()) {
        const std::function<int()> interna = aplica;
        aplica = [this, interna] {
            return AplicaComChaveLivre(
                       cdsChaveBairro, QStringLiteral("CODI_BAIRROS"), m_conflitoBairro, interna,
                       [this] {
                           return m_proxBairro = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("BAIRROS"),
                                                                                   QStringLiteral("CODI_BAIRROS"));
                       })
                ? 0
                : 1;
        };
    }
    // Reset before the first attempt, since a flag left from an earlier citizen would read as a
    // conflict of this one.
    m_conflitoPaciente = m_conflitoBairro = false;
    if (aplica() != 0) {
        // No text means that the last attempt ended in a code conflict and not in another error.
        if (falhaErro.isEmpty())
            falhaErro = QStringLiteral("Não foi encontrado um código livre para o novo registro.");
        falhaCadSUS(falhaEtapa.isEmpty() ? etapa : falhaEtapa, falhaErro, linha, c.nome);
        return false;
    }
    // The next proposal follows the code actually stored, which a retry may have moved: if 120 was
    // proposed but 121 was saved, the next is 122. This avoids asking for the highest code again
    // for each citizen.
    if (!l.bairroNovo.isEmpty()) m_proxBairro = cdsChaveBairro->Value(QStringLiteral("CODI_BAIRROS")).toLongLong() + 1;
    if (novo) {
        const qint64 codigo = cdsChavePaciente->Value(QStringLiteral("CODI_PACIENTES")).toLongLong();
        m_proxPaciente = codigo + 1;
        if (!chaveGravada(c0, QStringLiteral("PACIENTES"), QStringLiteral("CODI_PACIENTES"), codigo))
            Dialogs::message(TMsgIcon::Question, QStringLiteral("Mostra"),
                             QString::number(codigo) + QStringLiteral(" - ") + c.nome, mbYes | mbNo);
    }
    // The citizen is already committed here, so a card that does not have 15 characters is kept
    // and merely reported. The counter limits this to five warnings per run.
    if (!cartao.isEmpty() && cartao.size() != 15 && m_avisosCartao < 5) {
        ++m_avisosCartao;
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente ") + c.nome + QStringLiteral(" com Cartao SUS incorreto ") + cartao);
        memInfo->appendPlainText(QStringLiteral("  ==> Tamanho do Cartao do SUS incorreto ") + cartao);
    }
    return true;
}

// Needs a successful AbreBaseCadSUS first, which leaves the connection, query, parameters and row
// count used here. Each citizen is looked up by his CadSUS user, then by name and mother's name,
// and is created if neither finds him. Ending the run early leaves the citizens already committed
// in place.
void TfrmImportacaoSUS::ImportaCadSUS()
{
    memInfo->clear();
    memInfo->appendPlainText(QStringLiteral(" "));
    memInfo->appendPlainText(QStringLiteral("Atualizando tabela de Cidades ... "));
    // Lets the window repaint while holding back clicks and keys, so the user cannot start
    // something else in the middle of the run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!importaCidades()) return;

    TLeituraCadSUS l(*m_base, *Conexao());
    memInfo->clear();
    m_avisosCartao = 0;
    m_proxPaciente = qMax(1, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("PACIENTES"), QStringLiteral("CODI_PACIENTES")));
    m_proxBairro = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("BAIRROS"), QStringLiteral("CODI_BAIRROS"));

    const int total = m_linhasBase;
    // Rows per step of the bar. With 1000 rows it is 10, and rows 7, 17 and so on up to 997 give
    // 100 steps. Below 97 rows it is 0, which is why the loop tests passo before using it as a
    // divisor.
    const int passo = (total + 3) / 100;
    // Weight needed for a line in the memo, at least 1. A citizen found by his CadSUS user counts
    // 2 and others count 1, so with 1000 rows a line appears after five of the former or ten of
    // the latter.
    const int centesimo = qMax(1, total / 100);
    prgbarImporta->setRange(0, 100);
    prgbarImporta->setValue(0);
    int progresso = 0;

    // Declared after l, so it is destroyed before the transaction in l on which it reads.
    DbStatement cidadaos(*l.base, m_consultaBase);
    cidadaos.bindAll(m_parametrosBase);
    cidadaos.open();
    int linha = 0;
    while (cidadaos.fetch()) {
        ++linha;
        TCidadao c;
        c.nome = texto(cidadaos, 0);
        c.mae = texto(cidadaos, 1);
        c.pai = texto(cidadaos, 2);
        c.nascimento = cidadaos.value(3);
        c.escolaridade = texto(cidadaos, 4);
        c.estadoCivil = texto(cidadaos, 5);
        c.raca = texto(cidadaos, 6);
        c.frequentaEscola = texto(cidadaos, 8);
        c.sexo = texto(cidadaos, 11);
        c.municipio = texto(cidadaos, 12);
        c.usuario = texto(cidadaos, 14);

        bool porUsuario = false;
        if (TLeituraCadSUS::primeira(*l.porUsuario, {c.usuario})) {
            const qint64 paciente = l.porUsuario->value(0).toLongLong();
            // The code is copied and the cursor closed before the patient is written, so the
            // lookup holds no open row during the update.
            l.porUsuario->closeCursor();
            porUsuario = true;
            if (!gravaCidadao(l, c, paciente, false, linha)) return;
        } else {
            l.porUsuario->closeCursor();
            if (TLeituraCadSUS::primeira(*l.porNomeMae, {c.nome, c.mae})) {
                const qint64 paciente = l.porNomeMae->value(0).toLongLong();
                const QString nome = l.porNomeMae->value(1).toString();
                l.porNomeMae->closeCursor();
                const int r = Dialogs::message(TMsgIcon::Warning, QStringLiteral("Escolha"),
                                               QStringLiteral("O paciente ") + nome
                                                   + QStringLiteral(" já existe no Morvexa. Preservar os dados do Morvexa ?"),
                                               mbYes | mbNo | mbCancel);
                // Cancel ends the whole import, No overwrites this patient with the CadSUS data,
                // and Yes leaves him untouched and goes on to the next row.
                if (r == mbCancel) return;
                if (r == mbNo && !gravaCidadao(l, c, paciente, false, linha)) return;
            } else {
                l.porNomeMae->closeCursor();
                if (!gravaCidadao(l, c, 0, true, linha)) return;
            }
        }

        if (passo > 0 && (linha + 3) % passo == 0) prgbarImporta->setValue(qMin(100, prgbarImporta->value() + 1));
        progresso += porUsuario ? 2 : 1;
        if (progresso >= centesimo) {
            memInfo->appendPlainText(QString::number(linha) + QStringLiteral(" - ")
                                     + (porUsuario ? QStringLiteral("Saltando pacientes... [Dados Atualizados]") : c.nome));
            progresso = 0;
        }
        // Runs at rows 1, 65, 129 and so on, which keeps the window painted without the cost of
        // doing it for each citizen.
        if (linha % 64 == 1) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Importação concluida com sucesso."));
}

// Stores the card and updates the log and the counter on screen. An EAbort from the command
// becomes false, on which AtualizaCartaoSUS stops without its closing message.
bool TfrmImportacaoSUS::GravaCartaoSUS(qint64 paciente, const QString& cartao, const QString& nome)
{
    try {
        TFuncaoConfig::ExecutaComando(QStringLiteral("update pacientes set nsus = ? where codi_pacientes = ?"), true,
                                      {cartao, paciente});
    } catch (const EAbort&) {
        return false;
    }
    ++m_cartoesAtualizados;
    memInfo->appendPlainText(QString::number(paciente) + QStringLiteral(" - ") + nome);
    edtQtd->setText(QString::number(m_cartoesAtualizados));
    return true;
}

// Needs AbreBaseCartaoSUS first; its query has no placeholders, so nothing is bound here. Cards
// come by name with the latest form first, so among cards of equal name the most recent form is
// tried first.
void TfrmImportacaoSUS::AtualizaCartaoSUS()
{
    memInfo->clear();
    memInfo->appendPlainText(QStringLiteral(" Atualização do Cartão do SUS "));
    m_cartoesAtualizados = 0;
    auto nosso = Conexao()->startReadTransaction();
    // Shared by both lookups, so a patient who already has a card is not picked and his number is
    // not replaced.
    const QString semCartao = QStringLiteral(
        "Select first 1 codi_pacientes, nome_pacientes, nasc_pacientes from pacientes "
        "where (nsus is null or nsus = '') and ");
    DbStatement porUsuario(*nosso, semCartao + QStringLiteral("id_usuario = ? order by codi_pacientes"));
    DbStatement porNome(*nosso, semCartao + QStringLiteral("nome_pacientes = ? order by codi_pacientes"));
    auto base = m_base->startReadTransaction();
    DbStatement cartoes(*base, m_consultaBase);
    cartoes.open();
    inicioProgresso(m_linhasBase);
    int linha = 0;
    while (cartoes.fetch()) {
        ++linha;
        const QString nome = texto(cartoes, 0), cartao = texto(cartoes, 1), usuarioCadSUS = texto(cartoes, 4);
        const QVariant nascimento = comoData(cartoes.value(2));
        // The first patient without a card of the same CadSUS user, else of the same name, with his birth date.
        bool gravou = false;
        // If the patient found by user has another birth date, the search by name still gets its
        // turn. In each search just the lowest code is examined.
        for (DbStatement* s : {&porUsuario, &porNome}) {
            if (TLeituraCadSUS::primeira(*s, {s == &porUsuario ? usuarioCadSUS : nome})) {
                const qint64 paciente = s->value(0).toLongLong();
                const QString nomePaciente = s->value(1).toString();
                const QVariant nascPaciente = comoData(s->value(2));
                s->closeCursor();
                // The validity test is needed because two null variants compare equal, which would
                // give the card to a patient with no birth date when CadSUS has none either.
                if (nascimento.isValid() && nascPaciente == nascimento) {
                    if (!GravaCartaoSUS(paciente, cartao, nomePaciente)) return;
                    gravou = true;
                }
            }
            s->closeCursor();
            if (gravou) break;
        }
        avanca(linha);
    }
    TFuncaoGeral::Mensagem(QString::number(m_cartoesAtualizados) + QStringLiteral(" Pacientes com Cartão do SUS atualizados."));
}

// Needs AbreBaseCNES first. Professionals are matched by exact name: one already registered gets
// at most his missing CNS, and the others are inserted under a new code. A failed write ends the
// run, and the closing message with the total is then not shown.
void TfrmImportacaoSUS::ImportaFuncionariosCNES()
{
    memInfo->clear();
    memInfo->appendPlainText(QStringLiteral("Tabela LFCES018 com ") + QString::number(m_linhasBase) + QStringLiteral(" cadastros"));
    memInfo->appendPlainText(QStringLiteral(" ------------------------------- "));
    DbConnection& c0 = *Conexao();
    m_proxFuncionario = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FUNCIONARIOS"), QStringLiteral("COD"));
    auto nosso = c0.startReadTransaction();
    DbStatement porNome(*nosso, QStringLiteral("Select first 1 cod, CNS from FUNCIONARIOS where Nome = ? order by cod"));
    auto base = m_base->startReadTransaction();
    DbStatement profissionais(*base, m_consultaBase);
    profissionais.open();
    inicioProgresso(m_linhasBase);
    const QString insercao = QStringLiteral(
        "insert into FUNCIONARIOS (cod, nome, cpf, cpro, pispasep, CNS, FONE, MATRICULA, ativo, Data, Usu) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?)");
    // The server's date is read once, so the employees of one run carry the same day whatever the
    // workstation's clock says.
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    int linha = 0, inseridos = 0;
    while (profissionais.fetch()) {
        ++linha;
        const QString nome = texto(profissionais, 0);
        const QString cns = texto(profissionais, 4);
        if (TLeituraCadSUS::primeira(porNome, {nome})) {
            const qint64 codigo = porNome.value(0).toLongLong();
            // A CNS made up of blanks counts as missing. One that is filled in is kept, even if
            // the outside database has another.
            const bool semCns = texto(porNome, 1).trimmed().isEmpty();
            porNome.closeCursor();
            if (semCns) {
                try {
                    TFuncaoConfig::ExecutaComando(QStringLiteral("Update FUNCIONARIOS Set CNS = ? Where Cod = ?"), true,
                                                  {cns, codigo});
                } catch (const EAbort&) {
                    return;
                }
            }
        } else {
            porNome.closeCursor();
            cdsChaveFuncionario->Edit();
            cdsChaveFuncionario->SetValue(QStringLiteral("COD"), m_proxFuncionario);
            cdsChaveFuncionario->Post();
            // The order must match the insert's columns from nome to MATRICULA. The code goes
            // before this list and the date and user after it, ten values in all, since ativo is
            // the literal 'S'.
            const QVariantList dados = {nome,
                                        texto(profissionais, 1),
                                        texto(profissionais, 2),
                                        texto(profissionais, 3),
                                        cns,
                                        texto(profissionais, 5),
                                        texto(profissionais, 6)};
            // One attempt to insert, again reading the code from the key dataset so that a retry
            // picks up the new one. A taken code just sets the flag; other errors are shown here,
            // which is why the caller returns without a message of its own.
            const auto aplica = [&]() -> int {
                const QVariant codigo = cdsChaveFuncionario->Value(QStringLiteral("COD"));
                try {
                    TFuncaoConfig::ExecutaIsolado(c0, insercao, QVariantList{codigo} + dados + QVariantList{hoje, usuario()});
                    return 0;
                } catch (const DbError& e) {
                    if (e.isUniqueViolation() && chaveGravada(c0, QStringLiteral("FUNCIONARIOS"), QStringLiteral("COD"), codigo)) {
                        m_conflitoFuncionario = true;
                        return 1;
                    }
                    TFuncaoGeral::Mensagem(ErroBanco::Comando(e, windowTitle() + QStringLiteral(" - ") + insercao));
                    return 1;
                }
            };
            if (!AplicaComChaveLivre(cdsChaveFuncionario, QStringLiteral("COD"), m_conflitoFuncionario, aplica, [this] {
                    return m_proxFuncionario =
                               TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FUNCIONARIOS"), QStringLiteral("COD"));
                }))
                return;
            // Continues from the code that was really used, as a retry may have gone past the
            // proposed one.
            m_proxFuncionario = cdsChaveFuncionario->Value(QStringLiteral("COD")).toLongLong() + 1;
            ++inseridos;
            memInfo->appendPlainText(QStringLiteral("  ") + QString::number(inseridos) + QStringLiteral(" - ") + nome);
        }
        avanca(linha);
    }
    memInfo->appendPlainText(QStringLiteral(" ------------------------------- "));
    TFuncaoGeral::Mensagem(QString::number(inseridos) + QStringLiteral(" Servidores importados com sucesso"));
}
