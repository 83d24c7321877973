#include "UContagemEsus.h"

#include "Dialogs.h"
#include "URelCadastro.h"
#include "URelComum.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "fCustomBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

namespace ContagemEsus {

QString S(const char* t) { return QString::fromUtf8(t); }

QButtonGroup* Radios(QWidget* dono, QGroupBox*& caixa, const QString& titulo, const QStringList& itens, const char* nome,
                     int colunas)
{
    caixa = new QGroupBox(titulo, dono);
    caixa->setObjectName(QString::fromLatin1(nome));
    auto* g = new QButtonGroup(caixa);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QGridLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        b->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        b->setAccessibleName(itens[i]);
        g->addButton(b, i);
        l->addWidget(b, i / colunas, i % colunas);
    }
    g->button(0)->setChecked(true);
    return g;
}

QGroupBox* Periodo(QWidget* dono, const QString& titulo, TDateEdit*& inicial, TDateEdit*& final)
{
    auto* caixa = new QGroupBox(titulo, dono);
    auto* l = new QHBoxLayout(caixa);
    inicial = new TDateEdit(caixa);
    inicial->setObjectName(QStringLiteral("dteDataInicial"));
    final = new TDateEdit(caixa);
    final->setObjectName(QStringLiteral("dteDataFinal"));
    auto* l1 = new QLabel(QStringLiteral("Data Inicial:"), caixa);
    l1->setBuddy(inicial);
    auto* l2 = new QLabel(QStringLiteral("Data Final:"), caixa);
    l2->setBuddy(final);
    l->addWidget(l1);
    l->addWidget(inicial);
    l->addWidget(l2);
    l->addWidget(final);
    return caixa;
}

QCheckBox* Marcada(QWidget* dono, QLayout* l, const QString& texto, const char* nome)
{
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    l->addWidget(c);
    return c;
}

QString SimNao(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

void Aviso(const QString& texto) { Dialogs::message(TMsgIcon::Warning, S("Validação"), texto); }

QString ListaDoFiltro(const RelCadastro::TFiltroLista& f, const QString& nomeFiltro, bool& ok)
{
    if (!f.check || !f.check->isChecked() || !f.edit || f.edit->text().trimmed().isEmpty()) return QString();
    static const QRegularExpression codigos(
        QStringLiteral("^\\s*\\d+(\\s*-\\s*\\d+)?(\\s*,\\s*(\\d+(\\s*-\\s*\\d+)?)?)*\\s*$"));
    const QString texto = f.edit->text();
    if (!codigos.match(texto).hasMatch()) {
        Aviso(S("O filtro \"") + nomeFiltro
              + S("\" aceita apenas códigos separados por vírgula ou faixas de códigos (ex.: 1,3,5-8)."));
        f.edit->setFocus();
        ok = false;
        return QString();
    }
    return texto;
}

QString Condicao(const QString& campo, const QString& lista, QVariantList& params)
{
    if (lista.trimmed().isEmpty()) return QString();
    return RelComum::Lista(campo, lista, params);
}

QString MoraNaMicroarea(const QString& pessoa, const QString& lista, QVariantList& params)
{
    if (lista.trimmed().isEmpty()) return QString();
    return QStringLiteral(" and exists (select 1 from familia2 f2 "
                          "inner join domicilio_familia df on df.cod_familia = f2.codfamilia "
                          "inner join domicilio d on d.cod = df.cod_domicilio where f2.codpessoa = ")
        + pessoa + Condicao(QStringLiteral("d.cod_microarea"), lista, params) + QLatin1Char(')');
}

bool Menor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) return a.toDate() < b.toDate();
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) {
        bool na = false, nb = false;
        const qlonglong ia = a.toLongLong(&na), ib = b.toLongLong(&nb);
        if (na && nb) return ia < ib;
    }
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

QString Texto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

void OrdenaEAgrupa(QVector<QVariantList>& linhas, const TGrupoContagem& g, int ordem)
{
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList& a, const QVariantList& b) {
        if (g.chave >= 0) {
            if (Menor(a.value(g.chave), b.value(g.chave))) return true;
            if (Menor(b.value(g.chave), a.value(g.chave))) return false;
        }
        return Menor(a.value(ordem), b.value(ordem));
    });
    for (QVariantList& l : linhas) {
        QString cab;
        if (g.chave >= 0) {
            cab = S(g.rotulo);
            if (g.codigo >= 0) cab += Texto(l.value(g.codigo)) + QStringLiteral(" - ");
            cab += Texto(l.value(g.nome));
        }
        l << (g.chave >= 0 ? l.value(g.chave) : QVariant(0)) << cab;
    }
}

void RegistraComando(const QString& sql, const QString& tela)
{
    try {
        TFuncaoConfig::GravaComandoSQL(sql, tela);
    } catch (const std::exception& e) {
        TfrmCustomBase::RegistraErro(S("Registro do comando do relatório ") + tela, &e);
    }
}

} // namespace ContagemEsus

// ---------------------------------------------------------- TfrmContagemEsus

#include "ClassRegistry.h"
#include "DataSet.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"
#include "UffmRelatorio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ContagemEsus;

namespace {

const char* const kPrefixoContagem = "Verifique as informações abaixo: \r\n\r\n- ";

// The searches of the list filters.
struct TTipoFiltroDef {
    const char* check;
    const char* legenda;
    const char* edit;
    const char* botao;
    const char* titulo;
    const char* sql;
    const char* campoNome;
    const char* tituloNome;
    int largura;
};
const TTipoFiltroDef kTiposFiltro[] = {
    {"chkUnid", "Unidade:", "edtUnidade", "btnPesqUnid", "Unidades",
     "select up.cod as Cod, up.nfan as NFan from ups up order by up.nfan", "NFan", "Nome da UPS", 270},
    {"chkProfissional", "Profissional:", "edtProfissional", "btnPesqProfissional", "Servidores",
     "Select distinct f.cod as Cod, f.nome as Nome from funcionarios f inner join funcesp e on e.codfunc = f.cod "
     "order by f.nome", "Nome", "Servidores", 300},
    {"chkPaciente", "Paciente:", "edtPaciente", "btnPesqPaciente", "Pacientes",
     "select pa.CODI_PACIENTES as Cod, pa.NOME_PACIENTES as Nome from pacientes pa where pa.ATIVO = 'S' "
     "order by pa.NOME_PACIENTES", "Nome", "Nome do Paciente", 270},
    {"chkPaciente", "Paciente:", "edtPaciente", "btnPesqPaciente", "Participantes",
     "select pa.CODI_PACIENTES as Cod, pa.NOME_PACIENTES as Nome from pacientes pa where pa.ATIVO = 'S' "
     "order by pa.NOME_PACIENTES", "Nome", "Nome do Paciente", 270},
    {"chkEquipe", "Equipe:", "edtEquipe", "btnPesqEquipe", "Equipe", "", "Nome", "", 270},   // pesquisaEquipe
    {"chkMicroarea", "Microárea:", "edtMicroarea", "btnPesqMicroarea", "Microárea",
     "select COD as Cod, DESCRICAO as Nome from microarea order by DESCRICAO", "Nome", "Descrição Microárea", 270},
    {"chkLocalAtend", "Local Atend.:", "edtLocalAtend", "btnPesqLocalAtend", "Local de Atendimento",
     "select COD as Cod, DESCRICAO as Nome from local_atendimento", "Nome", "Descrição", 270},
    {"chkFamilia", "Família(s):", "edtFamilia", "btnPesqFamilia", "Família com Resp. Familiar", "", "Nome", "", 150},   // pesquisaFamilia
};

// A search of more than a code and a name; the chosen key appended to the list.
struct TColunaPesquisa {
    const char* campo;
    const char* titulo;
    const char* alinhamento;
    int largura;
};
void pesquisaColunas(RelCadastro::TFiltroLista& f, const char* chave, const char* busca, const char* sql,
                     std::initializer_list<TColunaPesquisa> colunas)
{
    TfrmPesq_Generica pesquisa;
    for (const TColunaPesquisa& c : colunas)
        pesquisa.AdicionaColuna(QString::fromLatin1(c.campo), S(c.titulo), QString::fromLatin1(c.alinhamento), c.largura);
    const QString codigo = pesquisa.Pesquisa(f.titulo, QString::fromLatin1(chave), QString::fromLatin1(busca), S(sql), false);
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(f.edit, codigo);
}

// The active teams with their unit.
void pesquisaEquipe(RelCadastro::TFiltroLista& f)
{
    pesquisaColunas(f, "COD", "DESCRICAO",
                    "select eq.COD, eq.DESCRICAO, u.cod || ' - ' || coalesce(u.razao, nfan) as unidade from equipe eq "
                    "join ups u on (u.cod = eq.unidade) where eq.ATIVO = 'S'",
                    {{"COD", "Código", "C", 60}, {"DESCRICAO", "Descrição da Equipe", "", 270}, {"UNIDADE", "Unidade", "", 270}});
}

// The families with their responsible member.
void pesquisaFamilia(RelCadastro::TFiltroLista& f)
{
    pesquisaColunas(f, "cod_familia", "nome_resp",
                    "select fa.cod as cod_familia, f2.codpessoa as cod_pessoa, p.nome_pacientes as nome_resp, "
                    "p.nsus as cartao_sus, fa.descricao from familia fa "
                    "inner join familia2 f2 on f2.codfamilia = fa.cod and f2.respons = 'S' "
                    "inner join pacientes p on p.codi_pacientes = f2.codpessoa order by fa.cod, fa.descricao",
                    {{"cod_familia", "Cod.Familia", "C", 60},
                     {"cod_pessoa", "Cod.Pessoa Resp.", "C", 60},
                     {"nome_resp", "Nome Pessoa Resp.", "", 150},
                     {"cartao_sus", "Cartão SUS", "", 100},
                     {"descricao", "Descr. Família", "", 150}});
}

} // namespace

TfrmContagemEsus::TfrmContagemEsus(const TModelo& modelo, QWidget* parent) : TfrmSelRelBase(parent), m_modelo(modelo)
{
    setObjectName(QString::fromLatin1(modelo.nome));
    setWindowTitle(S(modelo.caption));
    auto* cxPeriodo = new QGroupBox(S(modelo.periodo), this);
    auto* lp = new QHBoxLayout(cxPeriodo);
    dteDataInicial = new TDateEdit(cxPeriodo);
    dteDataInicial->setObjectName(QStringLiteral("dteDataInicial"));
    dteDataFinal = new TDateEdit(cxPeriodo);
    dteDataFinal->setObjectName(QStringLiteral("dteDataFinal"));
    auto* l1 = new QLabel(QStringLiteral("Data Inicial:"), cxPeriodo);
    l1->setBuddy(dteDataInicial);
    auto* l2 = new QLabel(QStringLiteral("Data Final:"), cxPeriodo);
    l2->setBuddy(dteDataFinal);
    lp->addWidget(l1);
    lp->addWidget(dteDataInicial);
    lp->addWidget(l2);
    lp->addWidget(dteDataFinal);
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(cxPeriodo);
    if (modelo.turnos) {
        auto* cxTurno = new QGroupBox(QStringLiteral(" Turno"), this);
        auto* lt = new QHBoxLayout(cxTurno);
        const auto caixa = [&](const QString& texto, const char* nome) {
            auto* c = new QCheckBox(texto, cxTurno);
            c->setObjectName(QString::fromLatin1(nome));
            c->setChecked(true);
            lt->addWidget(c);
            return c;
        };
        chkTurnoManha = caixa(S("Manhã"), "chkTurnoManha");
        chkTurnoTarde = caixa(QStringLiteral("Tarde"), "chkTurnoTarde");
        chkTurnoNoite = caixa(QStringLiteral("Noite"), "chkTurnoNoite");
        linha1->addWidget(cxTurno);
    }
    auto* cxSelecao = new QGroupBox(S(" Seleção "), this);
    m_selecao = new QGridLayout(cxSelecao);
    m_extra = new QVBoxLayout;
    QStringList ordens, grupos;
    for (const TOrdem& o : modelo.ordens) ordens << S(o.item);
    for (const TGrupo& g : modelo.grupos) grupos << S(g.item);
    QGroupBox* cxOrdem = nullptr;
    rgOrdem = Radios(this, cxOrdem, QStringLiteral("  Ordenar por  "), ordens, "rgOrdem", 1);
    QGroupBox* cxAgrupar = nullptr;
    rgAgrupar = Radios(this, cxAgrupar, QStringLiteral("  Agrupar por  "), grupos, "rgAgrupar", 1);

    auto* lay = static_cast<QVBoxLayout*>(layout());
    int i = 0;
    lay->insertLayout(i++, linha1);
    lay->insertWidget(i++, cxSelecao);
    if (modelo.sexo) {
        QGroupBox* cxSexo = nullptr;
        rgSexo = Radios(this, cxSexo, QStringLiteral("  Sexo"),
                        {QStringLiteral("Ambos"), QStringLiteral("Feminino"), QStringLiteral("Masculino")}, "rgSexo", 3);
        lay->insertWidget(i++, cxSexo);
    }
    lay->insertLayout(i++, m_extra);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(cxOrdem);
    linha3->addWidget(cxAgrupar);
    lay->insertLayout(i++, linha3);

    sdsPrefeitura = new TClientDataSet(this, QStringLiteral("sdsPrefeitura"));
    if (dmConexao) sdsPrefeitura->SetConnection(&dmConexao->SQLConexao);
    sdsPrefeitura->CommandText = QStringLiteral("select first 1 p.NOME, c.DIZER, c.FIGURA as BRASAO from PREFEITURA p "
                                                "left join CONFIG c on 1 = 1");
    montaRelatorio();
}

TfrmContagemEsus::~TfrmContagemEsus() = default;

RelCadastro::TFiltroLista* TfrmContagemEsus::NovoFiltro(TTipoFiltro tipo)
{
    const TTipoFiltroDef& d = kTiposFiltro[tipo];
    m_filtros.push_back(std::make_unique<RelCadastro::TFiltroLista>());
    RelCadastro::TFiltroLista* f = m_filtros.back().get();
    f->titulo = S(d.titulo);
    f->sql = S(d.sql);
    f->campoNome = QString::fromLatin1(d.campoNome);
    f->tituloNome = S(d.tituloNome);
    f->larguraNome = d.largura;
    if (tipo == fFamilia) f->pesquisa = [f] { pesquisaFamilia(*f); };
    if (tipo == fEquipe) f->pesquisa = [f] { pesquisaEquipe(*f); };
    RelCadastro::CriaFiltro(m_selecao->parentWidget(), m_selecao, m_selecao->rowCount(), *f, d.check, S(d.legenda), d.edit,
                            d.botao);
    // The search button follows the box (the edit follows it in CriaFiltro).
    connect(f->check, &QCheckBox::toggled, f->botao, [this, f](bool marcado) {
        f->botao->setEnabled(marcado);
        if (!marcado && m_modelo.esvaziaAoDesmarcar) f->edit->clear();
    });
    return f;
}

void TfrmContagemEsus::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    for (const auto& f : m_filtros) {
        f->edit->setEnabled(f->check->isChecked());
        f->botao->setEnabled(f->check->isChecked());
    }
}

int TfrmContagemEsus::coluna(const char* nome) const
{
    if (!nome) return -1;
    for (int i = 0; i < int(m_modelo.colunas.size()); ++i)
        if (qstrcmp(m_modelo.colunas[size_t(i)], nome) == 0) return i;
    return -1;
}

void TfrmContagemEsus::montaRelatorio()
{
    TReport& r = ffmRelorioPadrao1->frxReport;
    TReportBand& ph = r.PageHeader(6);
    ph.Font.Bold = true;
    for (const TColuna& c : m_modelo.layout) {
        TReportItem& l = ph.AddLabel(c.x, 0, c.largura, 5, S(c.titulo));
        if (c.direita) l.right();
    }
    ph.AddHLine(5.5);
    TReportGroup& g = r.AddGroup(QStringLiteral("GRUPO"));
    TReportBand& cab = g.Header(6);
    cab.Name = QStringLiteral("GroupHeader1");
    cab.AddField(0, 0, 190, 5, QStringLiteral("CABECALHO")).named(QStringLiteral("frxMemAgrupamento")).bold().underline();
    TReportBand& d = *ffmRelorioPadrao1->frxBndDados;
    for (const TColuna& c : m_modelo.layout) {
        const QString campo = QString::fromLatin1(c.campo);
        TReportItem* item = nullptr;
        if (c.campo2) {
            const QString campo2 = QString::fromLatin1(c.campo2);
            item = &d.AddCalc(c.x, 0, c.largura, 4, [campo, campo2](const TReportRow& row) -> QVariant {
                return Texto(row.value(campo)) + QStringLiteral(" - ") + Texto(row.value(campo2));
            });
        } else {
            item = &d.AddField(c.x, 0, c.largura, 4, campo);
        }
        if (c.direita) item->right();
        if (campo.startsWith(QLatin1String("DATA")) || campo.startsWith(QLatin1String("DT_")))
            item->format(TReportFormat::Date());
    }
    TReportBand& rod = g.Footer(6);
    rod.Name = QStringLiteral("GroupFooter1");
    rod.AddCount(110, 0.5, 80, 5).prefix(QStringLiteral("Quantidade: ")).format(TReportFormat::Thousands(0)).right().bold();
}

void TfrmContagemEsus::Recusa(const QString& texto) const
{
    Aviso(m_modelo.prefixado ? S(kPrefixoContagem) + texto : texto);
}

bool TfrmContagemEsus::ValidaFiltros()
{
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    if (!ini.isValid() || !fim.isValid()) {
        Recusa(S("Informe o período"));
        return false;
    }
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    const char* recusa = nullptr;
    if (ini > hoje || fim > hoje)
        recusa = m_modelo.posterior;
    else if (fim < ini)
        recusa = "A data inicial não pode ser posterior a data final";
    if (!recusa) return true;
    Recusa(S(recusa));
    if (m_modelo.prefixado) FocaControleNaAba(dteDataInicial, nullptr);
    return false;
}

bool TfrmContagemEsus::Listas(QString& sql, QVariantList& params, std::initializer_list<TCampoLista> listas) const
{
    bool ok = true;
    for (const TCampoLista& l : listas) {
        if (!l.filtro) continue;
        if (m_modelo.prefixado) l.filtro->edit->setText(l.filtro->edit->text().trimmed());
        const QString lista = ListaDoFiltro(*l.filtro, S(l.nome), ok);
        if (!ok) return false;
        const QString campo = QString::fromLatin1(l.campo);
        sql += l.moradia ? MoraNaMicroarea(campo, lista, params) : Condicao(campo, lista, params);
    }
    return true;
}

QString TfrmContagemEsus::CondicaoTurnos(const QString& campo, QVariantList& params) const
{
    if (!chkTurnoManha) return QString();
    const auto simNao = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    params << simNao(chkTurnoManha) << simNao(chkTurnoTarde) << simNao(chkTurnoNoite);
    return QStringLiteral(" and (cast(? as char(1)) = 'S' or %1 <> 'M')"
                          " and (cast(? as char(1)) = 'S' or %1 <> 'T')"
                          " and (cast(? as char(1)) = 'S' or %1 <> 'N')")
        .arg(campo);
}

QString TfrmContagemEsus::CondicaoSexo(const QString& campo, QVariantList& params) const
{
    if (!rgSexo) return QString();
    const QString sexo =
        QStringList{QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("M")}.value(rgSexo->checkedId(), QStringLiteral("A"));
    params << sexo << sexo;
    return QStringLiteral(" and (cast(? as char(1)) = 'A' or %1 = cast(? as char(1)))").arg(campo);
}

QVector<QVariantList> TfrmContagemEsus::Linhas(bool* recusado)
{
    QVector<QVariantList> linhas;
    QString sql;
    QVariantList params;
    const bool ok = MontaConsulta(sql, params);
    if (recusado) *recusado = !ok;
    if (!ok) return linhas;
    try {
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    } catch (const std::exception& e) {
        RegistraErro(S("Registro do comando do relatório ") + windowTitle(), &e);
    }
    linhas = dmConexao->SQLConexao.select(sql, params);
    const int nGrupos = int(m_modelo.grupos.size()), nOrdens = int(m_modelo.ordens.size());
    const TGrupo& g = m_modelo.grupos[size_t(qBound(0, rgAgrupar->checkedId(), nGrupos - 1))];
    const int chave = coluna(g.chave), codigo = coluna(g.codigo), nome = coluna(g.nome);
    const int ordem = coluna(m_modelo.ordens[size_t(qBound(0, rgOrdem->checkedId(), nOrdens - 1))].chave);
    // Sorted after fetching: the group key first, then the chosen order.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList& a, const QVariantList& b) {
        if (chave >= 0) {
            if (Menor(a.value(chave), b.value(chave))) return true;
            if (Menor(b.value(chave), a.value(chave))) return false;
        }
        return Menor(a.value(ordem), b.value(ordem));
    });
    for (QVariantList& l : linhas) {
        QString cab;
        if (chave >= 0) {
            cab = S(g.rotulo);
            if (codigo >= 0) cab += Texto(l.value(codigo)) + QStringLiteral(" - ");
            cab += Texto(l.value(nome));
        }
        l << (chave >= 0 ? l.value(chave) : QVariant(0)) << cab;
    }
    return linhas;
}

void TfrmContagemEsus::pImprimir()
{
    TfrmSelRelBase::pImprimir();
    if (!ValidaFiltros()) return;
    bool recusado = false;
    const QVector<QVariantList> linhas = Linhas(&recusado);
    if (recusado) return;
    if (linhas.isEmpty()) {
        const QString vazio = S("Nada para imprimir no período selecionado");
        Dialogs::message(TMsgIcon::Information, S("Informação"), m_modelo.prefixado ? S(kPrefixoContagem) + vazio : vazio);
        return;
    }
    const bool semQuebra = rgAgrupar->checkedId() <= 0;
    for (const auto& g : ffmRelorioPadrao1->frxReport.Data().Groups()) g->Header().Visible = !semQuebra;
    QStringList campos;
    for (const char* c : m_modelo.colunas) campos << QString::fromLatin1(c);
    campos << QStringLiteral("GRUPO") << QStringLiteral("CABECALHO");
    TParamsRelatorio rel(&ffmRelorioPadrao1->frxReport, sdsPrefeitura, S(m_modelo.titulo));
    rel.Periodo = S("Período: ") + dteDataInicial->text() + S(" até ") + dteDataFinal->text();
    rel.Zebrado = true;
    TListReportSource fonte(campos, linhas);
    try {
        ffmRelorioPadrao1->ImprimeRelatorio(&rel, &fonte);
    } catch (const ERelatorio& e) {
        Dialogs::message(TMsgIcon::Error, S("Erro"), e.Mensagem());
    }
    if (sdsPrefeitura->Active()) sdsPrefeitura->Close();
}
